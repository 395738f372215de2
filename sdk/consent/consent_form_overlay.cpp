/*
 * Draws the consent form on a canvas of its own and turns the player's choice into a purpose
 * string, handed to a callback once. Open creates the object, stores the callback and builds both
 * pages; the buttons then call the public methods, which switch pages, flip a switch or end in
 * Answer. granted_ holds the choices, and SetPurpose keeps the pictures of the switches in step
 * with it. OnUpdate can close the form without a click, through the same Answer. Both pages exist
 * from the start and are shown in turn, so the switches keep their state when the player goes
 * back.
 */
#include "sdk/consent/consent_form_overlay.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget_builder.h"
#include "engine/world.h"

namespace sdk::consent {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;
using engine::ui::ButtonStyle;
using engine::ui::LabelStyle;
using engine::ui::TextAnchor;

// Above every game screen and ad.
constexpr int kSortingOrder = 1000;
// The pages place their widgets by fixed offsets from the dialog's edges, so another size means
// checking those too. On the options page the last purpose row ends 722 below the top and the
// buttons begin at 880 - 102 = 778, which leaves 56 between them.
constexpr Vector2 kDialogSize{1040, 880};

constexpr Color kShade{0.03f, 0.05f, 0.08f, 0.74f};
constexpr Color kPaper{1, 1, 1, 1};
constexpr Color kInk{0.13f, 0.15f, 0.19f, 1};
constexpr Color kMuted{0.37f, 0.40f, 0.45f, 1};
constexpr Color kAccent{0.10f, 0.45f, 0.91f, 1};
constexpr Color kAccentSoft{0.90f, 0.94f, 0.99f, 1};
constexpr Color kLine{0.89f, 0.90f, 0.92f, 1};
constexpr Color kTrackOff{0.72f, 0.74f, 0.78f, 1};

// A corner radius of 33 is half the 66 height of the options page's buttons, so their ends are
// full half circles; on the 70-high main buttons a straight stretch of 4 remains.
const ButtonStyle kPrimary{
    .fill = kAccent, .caption = {.fontSize = 26, .color = kPaper}, .cornerRadius = 33};
const ButtonStyle kSecondary{
    .fill = kAccentSoft, .caption = {.fontSize = 26, .color = kAccent}, .cornerRadius = 33};
const ButtonStyle kLink{.fill = Color::Clear(), .caption = {.fontSize = 24, .color = kAccent}};

// The purposes of the IAB Transparency and Consent Framework, purpose 1 first.
constexpr const char* kPurposeNames[kPurposeCount] = {
    "Store and/or access information on a device",
    "Use limited data to select advertising",
    "Create profiles for personalised advertising",
    "Use profiles to select personalised advertising",
    "Create profiles to personalise content",
    "Use profiles to select personalised content",
    "Measure advertising performance",
    "Measure content performance",
    "Understand audiences through statistics or combined data",
    "Develop and improve services",
    "Use limited data to select content",
};

// Each serves as anchor and pivot alike: the same point of parent and widget is joined, and the
// position is the offset from there, with y growing upwards. With kTop, {0, -44} hangs a widget 44
// below its parent's top edge.
constexpr Vector2 kTop{0.5f, 1}, kBottom{0.5f, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

// A button's action on the form, skipped once the form is gone.
std::function<void()> Call(ConsentFormOverlay* form, void (ConsentFormOverlay::*method)()) {
    // A raw pointer in the closure would dangle once Answer has destroyed the form's object; the
    // Ref tests false then.
    engine::Ref<ConsentFormOverlay> self = form;
    return [self, method] {
        if (self) (self.Get()->*method)();
    };
}

}  // namespace

ConsentFormOverlay* ConsentFormOverlay::Open(Answered onAnswered, AutomaticAnswer automatic) {
    engine::World& world = engine::World::Get();
    Object* root = world.CreateObject("Consent Form");
    // Answer is the only place that calls onAnswered_, so a form lost in a scene change would
    // leave its opener waiting for good.
    world.DontDestroyOnLoad(root);
    // The form must take clicks even over a scene that has no event system of its own.
    if (!engine::ui::EventSystem::Current()) root->AddComponent<engine::ui::EventSystem>();
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<engine::ui::RectTransform>();
    // The component is created without arguments and filled in afterwards. The callback, the
    // automatic answer and the opening time have to be in place before its first OnUpdate, which
    // reads them.
    auto* form = root->AddComponent<ConsentFormOverlay>();
    form->onAnswered_ = std::move(onAnswered);
    form->automatic_ = std::move(automatic);
    // Unscaled time goes on when the game's time scale is zero, so an automatic answer also comes
    // in a paused game.
    form->openedAt_ = engine::Time::unscaledTime();
    form->Build();
    if (form->automatic_.choice == FormChoice::Purposes) {
        // Shows the choices it is about to make.
        form->ManageOptions();
        // A string shorter than the form leaves the remaining switches off: "101" turns on indices
        // 0 and 2 and leaves 1 and 3 to 10 off. The length is tested first, so the string is not
        // read past its end. These switches are for show: OnUpdate sends the string itself.
        for (int i = 0; i < kPurposeCount; ++i)
            form->SetPurpose(i, i < static_cast<int>(form->automatic_.purposes.size()) &&
                                    form->automatic_.purposes[static_cast<size_t>(i)] == '1');
    }
    engine::Log::Info("consent: the consent form is on screen");
    return form;
}

// Gives null without a world as well, so a caller need not tell that case from a form that is not
// open.
ConsentFormOverlay* ConsentFormOverlay::Current() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<ConsentFormOverlay>() : nullptr;
}

// Adds the widgets from back to front: the shade, the shadow, the paper, then the two pages as
// children of the paper, so that they move with it.
void ConsentFormOverlay::Build() {
    engine::World& world = GetObject().GetWorld();
    // The shade takes every click, so the game below stays still until the player answers.
    auto* shade = engine::ui::AddPicture(world, {.name = "Shade", .parent = &GetObject()}, kShade);
    shade->raycastTarget = true;
    // The shade was added without a size; stretching makes it cover its parent whatever the
    // resolution.
    shade->GetObject().GetComponent<engine::ui::RectTransform>()->Stretch();
    // A soft shadow under rounded paper lifts the dialog off the game.
    constexpr float kCorner = 28, kBlur = 40;
    // The blur needs 40 of room on every side, so the shadow is larger than the paper: 1040 + 80
    // by 880 + 80, that is 1120 by 960. The sprite below is made for this larger size.
    const Vector2 shadowSize = kDialogSize + Vector2{2 * kBlur, 2 * kBlur};
    engine::ui::AddPicture(
        world,
        {.name = "Dialog Shadow", .parent = &GetObject(), .position = {0, -14}, .size = shadowSize},
        {0, 0, 0, 0.5f})
        ->sprite = engine::ui::RoundedRectSprite(shadowSize, kCorner, 2 * kBlur);
    auto* paper = engine::ui::AddPicture(
        world, {.name = "Dialog", .parent = &GetObject(), .size = kDialogSize}, kPaper);
    engine::ui::RoundCorners(*paper, kCorner);
    Object& dialog = paper->GetObject();
    BuildMainPage(dialog);
    BuildOptionsPage(dialog);
    // Has to follow both build calls: ShowPage skips a page whose Ref is still empty, and until it
    // runs the two pages are active on top of each other.
    ShowPage(false);
}

void ConsentFormOverlay::BuildMainPage(Object& dialog) {
    engine::World& world = dialog.GetWorld();
    Object& page =
        engine::ui::AddWidget(world, {.name = "Main Page", .parent = &dialog})->GetObject();
    page.GetComponent<engine::ui::RectTransform>()->Stretch();
    // Kept so that ShowPage can switch the whole page, with all its children, by one object.
    mainPage_ = &page;

    auto* badge = engine::ui::AddPicture(world,
                                         {.name = "Badge",
                                          .parent = &page,
                                          .anchor = kTop,
                                          .position = {0, -44},
                                          .size = {88, 88},
                                          .pivot = kTop},
                                         kAccent);
    engine::ui::RoundCorners(*badge, 22);
    engine::ui::AddLabel(world,
                         {.name = "Badge Letter", .parent = &badge->GetObject(), .size = {88, 88}},
                         "W", {.fontSize = 52, .color = kPaper});
    engine::ui::AddLabel(world,
                         {.name = "Title",
                          .parent = &page,
                          .anchor = kTop,
                          .position = {0, -152},
                          .size = {900, 96},
                          .pivot = kTop},
                         "Washer asks for your consent to use your personal data to:",
                         {.fontSize = 36, .color = kInk});

    const char* bullets[] = {
        "Store and/or access information on your device",
        "Show you personalised ads and content, measure how they perform, understand our "
        "audience and improve the game",
    };
    // Top of the current bullet's text, measured down from the page's top. The two bullets start
    // at -272 and -356, and the second ends at -436, just above the rule at -444; a third would
    // run into the details.
    float y = -272;
    for (const char* bullet : bullets) {
        // A radius of 6 on a square of 12 makes a round dot. It sits 14 lower than the text's top
        // edge, to stand beside the first line.
        engine::ui::AddPicture(world,
                               {.name = "Bullet",
                                .parent = &page,
                                .anchor = {0, 1},
                                .position = {96, y - 14},
                                .size = {12, 12},
                                .pivot = {0, 1}},
                               kAccent)
            ->sprite = engine::ui::RoundedRectSprite({12, 12}, 6);
        engine::ui::AddLabel(world,
                             {.name = "Purpose Summary",
                              .parent = &page,
                              .anchor = {0, 1},
                              .position = {128, y},
                              .size = {820, 80},
                              .pivot = {0, 1}},
                             bullet,
                             {.fontSize = 25, .color = kInk, .alignment = TextAnchor::UpperLeft});
        y -= 84;
    }
    engine::ui::AddPicture(world,
                           {.name = "Rule",
                            .parent = &page,
                            .anchor = kTop,
                            .position = {0, -444},
                            .size = {860, 2},
                            .pivot = kTop},
                           kLine);
    engine::ui::AddLabel(world,
                         {.name = "Details",
                          .parent = &page,
                          .anchor = kTop,
                          .position = {0, -464},
                          .size = {860, 150},
                          .pivot = kTop},
                         "Your personal data will be processed, and information from your device "
                         "(cookies, unique identifiers and other device data) may be stored, "
                         "accessed and shared with our advertising partners, or used by this game "
                         "alone. Under Manage options you can choose purpose by purpose.",
                         {.fontSize = 21, .color = kMuted, .alignment = TextAnchor::UpperLeft});
    BuildMainButtons(page);
}

// The buttons are measured from the bottom up, unlike the text above them: Manage options takes 40
// to 110, Do not consent 126 to 196 and Consent 216 to 286.
void ConsentFormOverlay::BuildMainButtons(Object& page) {
    engine::World& world = page.GetWorld();
    // Takes a pointer to a method without arguments and binds it to this form through Call, so
    // each button gets the check that the form still exists.
    auto call = [this](auto method) { return Call(this, method); };
    const Vector2 size{760, 70};
    engine::ui::AddButton(world,
                          {.name = "Consent",
                           .parent = &page,
                           .anchor = kBottom,
                           .position = {0, 216},
                           .size = size,
                           .pivot = kBottom},
                          "Consent", call(&ConsentFormOverlay::ConsentToAll), kPrimary);
    engine::ui::AddButton(world,
                          {.name = "Do Not Consent",
                           .parent = &page,
                           .anchor = kBottom,
                           .position = {0, 126},
                           .size = size,
                           .pivot = kBottom},
                          "Do not consent", call(&ConsentFormOverlay::DeclineAll), kSecondary);
    engine::ui::AddButton(world,
                          {.name = "Manage Options",
                           .parent = &page,
                           .anchor = kBottom,
                           .position = {0, 40},
                           .size = size,
                           .pivot = kBottom},
                          "Manage options", call(&ConsentFormOverlay::ManageOptions), kLink);
}

// The hint ends 136 below the page's top and the rows start at 150, so moving the title or the
// hint also concerns the offsets in BuildPurposeRow.
void ConsentFormOverlay::BuildOptionsPage(Object& dialog) {
    engine::World& world = dialog.GetWorld();
    Object& page =
        engine::ui::AddWidget(world, {.name = "Options Page", .parent = &dialog})->GetObject();
    page.GetComponent<engine::ui::RectTransform>()->Stretch();
    optionsPage_ = &page;

    engine::ui::AddLabel(world,
                         {.name = "Options Title",
                          .parent = &page,
                          .anchor = kTop,
                          .position = {0, -40},
                          .size = {900, 52},
                          .pivot = kTop},
                         "Manage your data choices", {.fontSize = 34, .color = kInk});
    engine::ui::AddLabel(world,
                         {.name = "Options Hint",
                          .parent = &page,
                          .anchor = kTop,
                          .position = {0, -96},
                          .size = {900, 40},
                          .pivot = kTop},
                         "Switch on what this game and its advertising partners may do with your "
                         "data.",
                         {.fontSize = 21, .color = kMuted});

    // Each call fills one slot of tracks_ and knobs_. kPurposeNames has to grow along with
    // kPurposeCount: a missing name would be a null pointer there, while a surplus one does not
    // compile.
    for (int i = 0; i < kPurposeCount; ++i) BuildPurposeRow(page, i);

    auto call = [this](auto method) { return Call(this, method); };
    engine::ui::AddButton(world,
                          {.name = "Back",
                           .parent = &page,
                           .anchor = {0, 0},
                           .position = {40, 36},
                           .size = {180, 66},
                           .pivot = {0, 0}},
                          "Back", call(&ConsentFormOverlay::Back), kLink);
    // Placed from the right edge: Confirm choices takes 40 to 310 and this button starts at 330, a
    // gap of 20. It grants every purpose, whatever the switches show.
    engine::ui::AddButton(world,
                          {.name = "Accept All",
                           .parent = &page,
                           .anchor = {1, 0},
                           .position = {-330, 36},
                           .size = {250, 66},
                           .pivot = {1, 0}},
                          "Accept all", call(&ConsentFormOverlay::ConsentToAll), kSecondary);
    engine::ui::AddButton(world,
                          {.name = "Confirm Choices",
                           .parent = &page,
                           .anchor = {1, 0},
                           .position = {-40, 36},
                           .size = {270, 66},
                           .pivot = {1, 0}},
                          "Confirm choices", call(&ConsentFormOverlay::ConfirmChoices), kPrimary);
}

// A purpose's row on the options page: its name and its switch.
void ConsentFormOverlay::BuildPurposeRow(Object& page, int i) {
    engine::World& world = page.GetWorld();
    constexpr float kRowHeight = 52;
    // Each row starts where the one before it ends: row 0 at -150, row 1 at -202, row 10 at -670.
    const float y = -150 - kRowHeight * static_cast<float>(i);
    // Call binds only methods without arguments, so the row has its own closure to carry the
    // index, with the same guard against a form that is gone.
    engine::Ref<ConsentFormOverlay> self = this;
    // The whole row is the switch: easier to hit than the knob alone.
    auto* row = engine::ui::AddButton(world,
                                      {.name = engine::Str("Purpose ", i + 1),
                                       .parent = &page,
                                       .anchor = kTop,
                                       .position = {0, y},
                                       .size = {920, kRowHeight},
                                       .pivot = kTop},
                                      "",
                                      [self, i] {
                                          if (self) self->TogglePurpose(i);
                                      },
                                      {.fill = Color::Clear()});
    Object& r = row->GetObject();
    engine::ui::AddLabel(world,
                         {.name = "Purpose Name",
                          .parent = &r,
                          .anchor = kLeft,
                          .position = {20, 0},
                          .size = {760, kRowHeight},
                          .pivot = kLeft},
                         kPurposeNames[i],
                         {.fontSize = 22, .color = kInk, .alignment = TextAnchor::MiddleLeft});
    auto* track = engine::ui::AddPicture(world,
                                         {.name = "Switch",
                                          .parent = &r,
                                          .anchor = kRight,
                                          .position = {-16, 0},
                                          .size = {64, 32},
                                          .pivot = kRight},
                                         kTrackOff);
    engine::ui::RoundCorners(*track, 16);
    tracks_[static_cast<size_t>(i)] = track;
    // A child of the track, so its position counts from the track's left edge and the row's layout
    // does not matter to SetPurpose.
    auto* knob = engine::ui::AddPicture(world,
                                        {.name = "Knob",
                                         .parent = &track->GetObject(),
                                         .anchor = kLeft,
                                         .size = {24, 24},
                                         .pivot = kLeft},
                                        kPaper);
    engine::ui::RoundCorners(*knob, 12);
    knobs_[static_cast<size_t>(i)] = knob->GetObject().GetComponent<engine::ui::RectTransform>();
    engine::ui::AddPicture(
        world,
        {.name = "Rule", .parent = &r, .anchor = {0.5f, 0}, .size = {920, 2}, .pivot = {0.5f, 0}},
        kLine);
    // Comes last because SetPurpose reaches the track and knob through the slots filled above, and
    // it gives the knob its first position. Every switch starts off, so confirming an untouched
    // page answers with eleven zeros.
    SetPurpose(i, false);
}

// One flag drives both pages, so one is hidden whenever the other is shown. Nothing is rebuilt,
// and granted_ is left alone.
void ConsentFormOverlay::ShowPage(bool options) {
    showingOptions_ = options;
    if (Object* page = mainPage_.Get()) page->SetActive(!options);
    if (Object* page = optionsPage_.Get()) page->SetActive(options);
}

// After construction this is the one place that writes granted_, so a choice and its picture
// change together. It does not test the index: the callers stay within 0 to kPurposeCount - 1, the
// loops by their bounds and TogglePurpose by its own check.
void ConsentFormOverlay::SetPurpose(int index, bool granted) {
    const auto i = static_cast<size_t>(index);
    granted_[i] = granted;
    if (engine::ui::Image* track = tracks_[i].Get()) track->color = granted ? kAccent : kTrackOff;
    // The knob is 24 wide in a track of 64. Off, it starts at 4; on, it starts at 36 and ends at
    // 60, so the margin is 4 on either side.
    if (engine::ui::RectTransform* knob = knobs_[i].Get())
        knob->anchoredPosition = {granted ? 36.0f : 4.0f, 0};
}

// Builds its string from the count and not from the switches, which therefore have no say in it
// and do not move.
void ConsentFormOverlay::ConsentToAll() {
    Answer(std::string(kPurposeCount, '1'));
}
// Eleven zeros are an answer like any other and reach the callback as a string; only a form closed
// without a choice gives nullopt.
void ConsentFormOverlay::DeclineAll() {
    Answer(std::string(kPurposeCount, '0'));
}
void ConsentFormOverlay::ManageOptions() {
    ShowPage(true);
}
void ConsentFormOverlay::Back() {
    ShowPage(false);
}
void ConsentFormOverlay::ConfirmChoices() {
    Answer(Choices());
}

// Public, so it checks the index before SetPurpose uses it on the arrays; -1 or 11 changes
// nothing.
void ConsentFormOverlay::TogglePurpose(int index) {
    if (index < 0 || index >= kPurposeCount) return;
    SetPurpose(index, !granted_[static_cast<size_t>(index)]);
}

// The range tests stand before the array access and cut it off, so an index outside the form reads
// as not granted.
bool ConsentFormOverlay::PurposeGranted(int index) const {
    return index >= 0 && index < kPurposeCount && granted_[static_cast<size_t>(index)];
}

// One character per purpose in index order, with the first for purpose 1. With only purposes 1 and
// 3 switched on the result is "10100000000".
std::string ConsentFormOverlay::Choices() const {
    std::string s;
    for (bool g : granted_) s += g ? '1' : '0';
    return s;
}

// Gives the automatic answer once its delay is over. A form meant for the player returns at the
// first line, and a click that comes earlier sets answered_ and so cancels the automatic one.
void ConsentFormOverlay::OnUpdate() {
    if (answered_ || automatic_.choice == FormChoice::Player) return;
    // Opened at 10.0 with a delay of 0.5, the form answers at the first update at 10.5 or later; a
    // delay of 0 answers at the first update.
    if (engine::Time::unscaledTime() - openedAt_ < automatic_.afterSeconds) return;
    switch (automatic_.choice) {
        case FormChoice::AcceptAll:
            ConsentToAll();
            break;
        case FormChoice::RejectAll:
            DeclineAll();
            break;
        case FormChoice::Purposes:
            // Exactly the string asked for, even one shorter than the form's purposes.
            Answer(automatic_.purposes);
            break;
        // Dismiss ends up here, since Player has already returned above.
        default:
            Answer(std::nullopt);
            break;
    }
}

// Every way of closing the form ends here. Only the first call counts, so the callback runs at
// most once even when a click and the automatic answer fall close together.
void ConsentFormOverlay::Answer(std::optional<std::string> purposes) {
    if (answered_) return;
    // Set before the callback runs, so that a callback which calls back into the form finds it
    // already answered.
    answered_ = true;
    engine::Log::Info(purposes ? "consent: the consent form was answered: purposes " + *purposes
                               : "consent: the consent form closed without an answer");
    // Destroys the whole root object, with canvas and pages. The next line still reads a member,
    // so this relies on the component outliving the call.
    GetObject().GetWorld().Destroy(&GetObject());
    // The string is moved away here, so the log line that reads it has to stay above.
    if (onAnswered_) onAnswered_(std::move(purposes));
}

}  // namespace sdk::consent
