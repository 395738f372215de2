// A save that goes together with preference values marking what it paid (the login reward's
// flag, a waiting price cleared), written so that a stop at any point leaves both or neither.
// The new save and the marks first go into one journal file beside the save, in one rename:
// from then on the change is made. The save and the preferences are then written from it and
// the journal is removed; a journal that a stop left behind is finished the same way at the
// next start, before the save is read.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

class DataSavedInXML;

class SaveJournal {
  public:
    using Marks = std::map<std::string, int>;
    enum class Outcome {
        NotMade,  // nothing changed on disk: neither the save nor the marks
        Made,     // in the journal, but the save or the preferences are not written yet
        Done,
    };

    // Saves record (as SaveLoad::SaveData would) together with marks. *error says what failed.
    static Outcome Commit(const DataSavedInXML& record, const Marks& marks,
                          engine::Preferences& prefs, std::string* error = nullptr);
    // Finishes the change a stop interrupted, if there is one; false when there was none. A
    // journal that cannot be read is set aside and named in the log.
    static bool FinishInterrupted(engine::Preferences& prefs);

    // The journal's bytes, and back: a header line, the length of the marks, the marks in the
    // preference file's form, then the save's bytes.
    static std::string Encode(std::string_view saveBytes, const Marks& marks);
    struct Entry {
        std::string saveBytes;
        Marks marks;
    };
    // Nothing, with the reason in *why, unless the marks are whole numbers and the save reads
    // as a player record.
    static std::optional<Entry> Decode(std::string_view bytes, std::string* why = nullptr);
};

}  // namespace game
