/*
 * Counts how many texels of a paintable surface match a reference image, and out of how many,
 * keeping the result between reads. Setters just mark it stale; reads go through Refresh, which
 * also recounts in full when the texture, its content version or the reference's version has moved
 * on. ApplyChanges instead carries the count over one batch of texel edits, provided the batch
 * starts from the version already counted. The texels considered are the map's area less those
 * hidden by the solids, and the static sums add up several counters.
 */
#include "paint/change_counter.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "paint/buried_texels.h"
#include "paint/live_list.h"
#include "paint/paintable_texture.h"
#include "paint/stretched_texture.h"

namespace paint {

using engine::Color32;

namespace {

// The threshold as a whole channel distance: 0.1 gives 25.5, so distances up to 25 match. The cap
// keeps a huge or infinite threshold within what the cast to int can hold.
int LimitFor(float threshold) {
    const double limit = std::floor(static_cast<double>(threshold) * 255.0);
    if (!(limit >= 0)) return -1;  // negative or NaN: nothing matches
    return static_cast<int>(std::min(limit, 4.0 * 255.0));
}

}  // namespace

// The observed texture's list holds a raw pointer to this counter, which must be gone before the
// object is.
ChangeCounter::~ChangeCounter() {
    SetPaintableTexture(nullptr);
    LiveList<ChangeCounter>::Remove(this);
}

const std::vector<ChangeCounter*>& ChangeCounter::Live() {
    return LiveList<ChangeCounter>::Items();
}

std::vector<engine::Ref<ChangeCounter>> ChangeCounter::FindAll(engine::Object& root) {
    std::vector<engine::Ref<ChangeCounter>> out;
    for (ChangeCounter* t : root.GetComponentsInChildren<ChangeCounter>()) out.emplace_back(t);
    return out;
}

void ChangeCounter::OnEnable() {
    LiveList<ChangeCounter>::Add(this);
}

void ChangeCounter::OnDisable() {
    LiveList<ChangeCounter>::Remove(this);
}

void ChangeCounter::SetPaintableTexture(PaintableTexture* paintableTexture) {
    if (observed_ == paintableTexture) return;
    if (observed_) {
        auto& list = observed_->counters_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    observed_ = paintableTexture;
    if (observed_) observed_->counters_.push_back(this);
    valid_ = false;
}

void ChangeCounter::SetTexture(std::shared_ptr<engine::Texture2D> reference) {
    reference_ = std::move(reference);
    valid_ = false;
}

void ChangeCounter::SetColor(engine::Color color) {
    color_ = color;
    valid_ = false;
}

void ChangeCounter::SetThreshold(float threshold) {
    threshold_ = threshold;
    limit_ = LimitFor(threshold);
    valid_ = false;
}

void ChangeCounter::SetMesh(std::shared_ptr<const engine::Mesh> mesh) {
    mesh_ = std::move(mesh);
    valid_ = false;
}

void ChangeCounter::SetSolids(std::vector<engine::Ref<engine::Collider>> solids) {
    solids_ = std::move(solids);
    // The search for buried texels runs when the area changes, so without this reset new solids
    // would go unnoticed on the same area.
    buriedFor_.reset();
    valid_ = false;
}

int64_t ChangeCounter::BuriedCount() {
    Refresh();
    return area_ ? buried_ : 0;
}

const uint8_t* ChangeCounter::CountedArea() {
    Refresh();
    return valid_ && area_ ? Counted() : nullptr;
}

int64_t ChangeCounter::Total() {
    Refresh();
    return total_;
}

int64_t ChangeCounter::Count() {
    Refresh();
    return count_;
}

float ChangeCounter::Ratio() {
    Refresh();
    return total_ < 1 ? 0.0f : static_cast<float>(count_) / static_cast<float>(total_);
}

void ChangeCounter::Refresh() {
    if (!observed_) {
        valid_ = false;
        total_ = count_ = 0;
        return;
    }
    // Comes before the versions are read, so that whatever it changes is seen by the comparison.
    observed_->CheckExternalEdits();
    const engine::Texture2D* texture = observed_->Current().get();
    const bool same = valid_ && texture == countedTexture_ &&
                      observed_->ContentVersion() == countedContent_ &&
                      (reference_ ? reference_->Version() : 0) == countedReference_;
    if (!same) Recount();
}

bool ChangeCounter::IsUnmatchedAt(engine::Vector2 uv) {
    if (!observed_) return false;
    observed_->ClearPreview();
    Refresh();
    const auto& current = observed_->Current();
    if (!valid_ || !area_ || !current || !(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1))
        return false;
    const int w = current->Width(), h = current->Height();
    // At uv.x = 1 a row of 256 texels gives 256, one past the end, hence the clamp to 255.
    const int x = std::min(static_cast<int>(uv.x * static_cast<float>(w)), w - 1);
    const int y = std::min(static_cast<int>(uv.y * static_cast<float>(h)), h - 1);
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    return Counted()[i] != 0 && !Matches(current->Texels()[i], referenceTexels_[i]);
}

void ChangeCounter::Recount() {
    ++recounts_;
    total_ = count_ = 0;
    valid_ = false;
    area_.reset();
    referenceTexels_ = nullptr;
    if (!observed_) return;
    observed_->ClearPreview();  // a preview is never counted
    const auto& current = observed_->Current();
    if (!current) return;
    const int w = current->Width(), h = current->Height();
    // A surface that cannot be washed (no mesh, or a layout that overlaps itself) counts
    // nothing, so no texel ever stands for two places in the totals.
    if (observed_->Prepare()) area_ = mesh_ ? TexelMap::Get(mesh_, w, h) : observed_->Map();
    if (area_ && area_->HasOverlaps()) {
        if (reportedMesh_ != mesh_.get())
            engine::Log::Warning(area_->OverlapReport(GetObject().Name()));
        reportedMesh_ = mesh_.get();
        area_.reset();
    }
    if (area_ && area_ != buriedFor_) FindBuried();
    const Color32 tint = Color32::From(color_);
    const bool plainTint = tint == Color32{255, 255, 255, 255};
    // An untinted reference of the right size is compared in place, borrowing its texels;
    // otherwise resampled_ holds a tinted copy at the surface's size.
    if (reference_ && plainTint && reference_->Width() == w && reference_->Height() == h) {
        referenceTexels_ = reference_->Texels();
        resampled_.clear();
    } else {
        resampled_.resize(current->TexelCount());
        FillStretched(resampled_.data(), w, h, reference_.get(), tint);
        referenceTexels_ = resampled_.data();
    }
    countedTexture_ = current.get();
    countedContent_ = observed_->ContentVersion();
    countedReference_ = reference_ ? reference_->Version() : 0;
    // Set even with no area: the zero totals are then a finished result, not a reason to recount
    // at the next read.
    valid_ = true;
    if (!area_) return;
    const uint8_t* area = Counted();
    const Color32* texels = current->Texels();
    const size_t n = current->TexelCount();
    int64_t count = 0;
    // Area bytes are 0 or 1, so the AND adds 1 for a matching texel inside the area and 0
    // otherwise, with no branch.
    for (size_t i = 0; i < n; ++i)
        count += area[i] & static_cast<uint8_t>(Matches(texels[i], referenceTexels_[i]));
    total_ = area_->AreaTexelCount() - buried_;
    count_ = count;
}

void ChangeCounter::FindBuried() {
    // Noted before the early returns, so that finding nothing hidden is remembered too and the
    // search is not repeated for the same area.
    buriedFor_ = area_;
    counted_.clear();
    buried_ = 0;
    if (solids_.empty()) return;
    std::vector<const engine::Collider*> solids;
    for (const auto& ref : solids_) {
        const engine::Collider* solid = ref.Get();
        // Solids that are switched off or are mere triggers hide nothing, and a collider on the
        // surface's own object must not bury the surface itself.
        if (solid && solid->IsActiveAndEnabled() && !solid->isTrigger &&
            &solid->GetObject() != &observed_->GetObject())
            solids.push_back(solid);
    }
    const std::vector<uint8_t> buried =
        FindBuriedTexels(*area_, observed_->GetTransform().LocalToWorldMatrix(), solids);
    if (buried.empty()) return;
    const uint8_t* area = area_->Area();
    counted_.resize(buried.size());
    for (size_t i = 0; i < buried.size(); ++i) {
        // For an area texel that is hidden, 1 & (1 ^ 1) leaves 0 and buried_ grows by 1; outside
        // the area both sides are 0 and nothing is added.
        counted_[i] = area[i] & static_cast<uint8_t>(buried[i] ^ 1);
        buried_ += area[i] - counted_[i];
    }
}

// The versions catch a missed or repeated batch: a count taken at version 7 accepts a batch from 7
// to 8, while one starting at 8 marks the count stale.
void ChangeCounter::ApplyChanges(const std::vector<TexelChange>& changes, uint64_t before,
                                 uint64_t after) {
    if (!valid_ || !observed_ || observed_->Current().get() != countedTexture_ ||
        countedContent_ != before) {
        valid_ = false;  // out of step: the next read counts in full
        return;
    }
    countedContent_ = after;
    if (!area_) return;
    const uint8_t* const area = Counted();
    const Color32* const reference = referenceTexels_;
    const int limit = limit_;
    int64_t delta = 0;
    for (const TexelChange& c : changes) {
        const Color32 ref = reference[c.index];
        const int now = ChannelDistance(c.After(), ref) <= limit;
        const int was = ChannelDistance(c.Before(), ref) <= limit;
        // Minus the area byte is a mask: -1 keeps the difference, 0 clears it. A texel that stops
        // matching gives 0 - 1 = -1, and one that matches before and after gives 0.
        delta += (now - was) & -static_cast<int>(area[c.index]);
    }
    count_ += delta;
}

int64_t ChangeCounter::SumTotals(const std::vector<engine::Ref<ChangeCounter>>& counters) {
    int64_t sum = 0;
    for (const auto& c : counters)
        if (ChangeCounter* p = c.Get()) sum += p->Total();
    return sum;
}

int64_t ChangeCounter::SumCounts(const std::vector<engine::Ref<ChangeCounter>>& counters) {
    int64_t sum = 0;
    for (const auto& c : counters)
        if (ChangeCounter* p = c.Get()) sum += p->Count();
    return sum;
}

int64_t ChangeCounter::SumTotals() {
    int64_t sum = 0;
    for (ChangeCounter* c : LiveList<ChangeCounter>::Items())
        if (c->IsAlive()) sum += c->Total();  // one destroyed this frame is already absent
    return sum;
}

int64_t ChangeCounter::SumCounts() {
    int64_t sum = 0;
    for (ChangeCounter* c : LiveList<ChangeCounter>::Items())
        if (c->IsAlive()) sum += c->Count();
    return sum;
}

// An empty list stands for the live counters, not for a sum of zero; a list whose references have
// all gone dead still gives zero.
ChangeCounter::Sums ChangeCounter::SumListOrAll(
    const std::vector<engine::Ref<ChangeCounter>>& counters) {
    if (!counters.empty()) return {SumTotals(counters), SumCounts(counters)};
    return {SumTotals(), SumCounts()};
}

}  // namespace paint
