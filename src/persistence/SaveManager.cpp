/*
 * Gathers the state of the registered saveables into one JSON file and hands stored sections back
 * by save id. The file is read through LoadSave() into loadedSave_, which is kept after the first
 * success and not read again. CollectFile() builds the new text from the saveables, then adds the
 * loaded sections that none of them claimed. Save() writes that text directly, while SaveSoon()
 * queues it on a background writer; both share fileWriter_ and record the outcome in saveFailing_.
 */
#include "persistence/SaveManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PersistentData.h"
#include "engine/io/StateWriter.h"
#include "persistence/JsonWriter.h"

namespace Tarnwick {

namespace {
bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }
}  // namespace

SaveManager::SaveManager() : fileWriter_(std::make_shared<engine::AtomicFileWriter>()) {}

std::string SaveManager::SaveFilePath() const { return engine::PersistentData::Directory() + "/save.json"; }

void SaveManager::Register(ISaveable& saveable) {
    const auto* object = dynamic_cast<const engine::Object*>(&saveable);
    // The id is copied now because a destroyed saveable can no longer be asked for it, yet
    // CollectFile() still needs it to place the section left behind.
    saveables_.push_back({&saveable, object ? object->AliveFlag() : nullptr, saveable.SaveId(), std::nullopt});
}

std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> alive;
    for (const Registration& r : saveables_)
        if (r.Alive()) alive.push_back(r.saveable);
    return alive;
}

engine::JsonNode SaveManager::LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }

engine::JsonNode SaveManager::LoadSave(std::string_view saveId) {
    if (!loadedSave_ && !LoadSave(loadedSave_)) return {};
    return loadedSave_[saveId];
}

bool SaveManager::LoadSave(engine::JsonNode& json) {
    json = {};
    const std::string path = SaveFilePath();
    if (!engine::Files::Exists(path)) return false;
    std::string reason;
    std::optional<std::string> text = engine::Files::Read(path, &reason);
    if (!text) {
        // Moving the file away keeps the next save from overwriting what might still be recovered.
        // A missing or blank file has nothing to keep and simply counts as no save.
        SetAside(path, reason);
        return false;
    }
    if (IsBlank(*text)) return false;
    json = engine::JsonNode::Parse(*text, &reason);
    // Text such as [1,2] parses but has no sections to look up, so it is cleared and treated like
    // a parse failure.
    if (json && !json.IsObject()) {
        json = {};
        reason = "the top level is not an object";
    }
    if (!json) SetAside(path, reason);
    return static_cast<bool>(json);
}

void SaveManager::SetAside(const std::string& path, const std::string& reason) {
    std::string kept;
    // The empty name forces the first pass; after that the number rises until the name is free, so
    // with .bad-1 taken the file becomes .bad-2.
    for (int n = 1; kept.empty() || engine::Files::Exists(kept); ++n) kept = path + ".bad-" + std::to_string(n);
    std::string renameError;
    if (engine::Files::Rename(path, kept, &renameError))
        engine::Log::Warning("SaveManager", "Save file " + path + " cannot be used (" + reason + "); kept it as " +
                             kept + " and starting without saved data.");
    else
        engine::Log::Warning("SaveManager", "Save file " + path + " cannot be used (" + reason +
                             ") and could not be kept aside (" + renameError + "); starting without saved data.");
}

std::optional<std::string> SaveManager::CollectFile() {
    // With nothing registered no text is produced, and the callers leave the existing file alone.
    if (saveables_.empty()) return std::nullopt;
    // One section per id. Where two registrations share an id, a live saveable's section wins
    // over what a destroyed one left, and the first live one over later ones: one conflict
    // must never cost the player the whole file.
    std::vector<const Registration*> chosen;
    // chosen points at the registrations themselves, so a Save() that called Register() would
    // change the container in the middle of this loop. A live saveable refreshes its section on
    // each pass; once it is destroyed, the section from the last pass is what gets written.
    for (Registration& r : saveables_) {
        if (r.Alive()) {
            r.section = r.saveable->Save();
        } else if (!r.section) {
            // Gone before it was ever saved: keep what the file holds for it, if anything.
            engine::JsonNode stored = LoadSave(r.saveId);
            // Skipping here means that every registration in chosen has a section, which the
            // dereference below relies on.
            if (!stored) continue;
            r.section = SaveValue::FromJson(stored);
        }
        auto same = std::find_if(chosen.begin(), chosen.end(), [&](const Registration* c) { return c->saveId == r.saveId; });
        if (same == chosen.end()) {
            chosen.push_back(&r);
            continue;
        }
        // Only a live newcomer facing a destroyed holder takes over, and it inherits the holder's
        // place in the file. Between two live or two destroyed ones the earlier registration
        // stays.
        const bool replace = r.Alive() && !(*same)->Alive();
        engine::Log::Warning("SaveManager", "Two saveables share the save id \"" + r.saveId + "\"; keeping the section of the " +
                             (replace || (*same)->Alive() ? "live" : "first") + " one.");
        if (replace) *same = &r;
    }
    SaveMap file;
    for (const Registration* r : chosen) file.Add(r->saveId, *r->section);
    std::string text = ConvertToJsonString(std::move(file), false);
    AppendUnknownSections(text, chosen);
    return text;
}

void SaveManager::AppendUnknownSections(std::string& text, const std::vector<const Registration*>& written) {
    if (!loadedSave_ && !LoadSave(loadedSave_)) return;
    const std::vector<std::string> ids = loadedSave_.Keys();
    const std::vector<engine::JsonNode> sections = loadedSave_.Elements();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (std::any_of(written.begin(), written.end(), [&](const Registration* r) { return r->saveId == ids[i]; })) continue;
        // Reopens the object to add one member: {"a":1} loses its brace, gains a comma and becomes
        // {"a":1,"b":2}. From {} only the opening brace is left, so no comma is added.
        text.pop_back();  // the closing brace
        if (text.size() > 1) text += ',';
        text += engine::StateWriter::Quote(ids[i]);
        text += ':';
        // The section's own text is preferred, so data nobody registered for is carried over as it
        // was written instead of being formatted anew.
        const std::string_view source = sections[i].SourceText();
        text += source.empty() ? sections[i].Dump() : std::string(source);
        text += '}';
    }
}

void SaveManager::Save() {
    // An older background save still queued must not land after this one.
    if (backgroundWriter_) backgroundWriter_->Cancel();
    std::optional<std::string> text = CollectFile();
    if (!text) return;
    std::string error;
    const bool written = fileWriter_->Replace(SaveFilePath(), *text, &error);
    *saveFailing_ = !written;
    if (!written) engine::Log::Warning("SaveManager", "Could not write the save file: " + error);
}

// The text is complete before it is queued, so the background writer gets a finished string and
// has no need to touch the saveables.
void SaveManager::SaveSoon() {
    std::optional<std::string> text = CollectFile();
    if (!text) return;
    // Created on first use. The callback captures a copy of saveFailing_ and not this, so
    // reporting a result does not depend on the manager still existing.
    if (!backgroundWriter_)
        backgroundWriter_ = std::make_shared<engine::BackgroundFileWriter>([failing = saveFailing_](const std::string&, const std::string& error) {
            *failing = !error.empty();
            if (!error.empty()) engine::Log::Warning("SaveManager", "Could not write the save file: " + error);
        });
    backgroundWriter_->Replace(fileWriter_, SaveFilePath(), std::move(*text));
}

void SaveManager::FinishBackgroundSave() {
    if (backgroundWriter_) backgroundWriter_->Flush();
}

void SaveManager::Start() {
    engine::Log::Info("Save file path: " + SaveFilePath());
    // A run killed while writing leaves its temporary file behind; without this they pile up.
    if (int removed = engine::AtomicFileWriter::RemoveStaleTemporaries(SaveFilePath()))
        engine::Log::Info("SaveManager", "removed " + std::to_string(removed) + " unfinished save file(s) of an earlier run");
}

void SaveManager::OnApplicationPause(bool paused) {
    // Saves directly and not through SaveSoon(), since a paused app may be killed without another
    // callback.
    if (paused) Save();
}

// Saveables destroyed before this point are written with the section last collected from them.
void SaveManager::OnDestroy() { Save(); }

}  // namespace Tarnwick
