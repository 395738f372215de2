// The one error type the save file reports to its callers: the file could not be read,
// written or understood. Everything else in the game logs and carries on.
#pragma once

#include <stdexcept>
#include <string>

namespace game {

class SaveFileError : public std::runtime_error {
  public:
    enum class Kind { Io, Format };
    SaveFileError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind GetKind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace game
