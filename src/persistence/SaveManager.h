#pragma once
// The save store: owns the save file "save.json" in the persistent data folder. Saveables
// register when they are created and read their section at once; the store reads the file at
// the first such request and keeps it for the run. When the application is paused and when the
// store is destroyed, it collects every saveable's section again and replaces the whole file;
// the game also asks for a save in the background whenever progress is made (SaveSoon).
//
// The file is replaced atomically (see engine::AtomicFileWriter). A file that exists but cannot
// be used (unreadable, not JSON, not a JSON object) is renamed beside itself to
// "save.json.bad-N" with a warning, and the run goes on as a first run. A file holding nothing
// at all (empty or blank) counts as no file. A section of the file that no registered saveable
// writes (a newer version's, or one whose saveable this run does not make) is written again
// unchanged, byte for byte, after the registered ones.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/BackgroundFileWriter.h"
#include "engine/io/Json.h"
#include "persistence/ISaveable.h"

namespace Tarnwick {

class SaveManager : public SingletonComponent<SaveManager> {
public:
    SaveManager();

    /// Appends `saveable` to the registered saveables (no check for duplicates). Every saveable
    /// registers, and reads its section, in its creation hook, before any save of the run can
    /// ask it for its state. A saveable that
    /// is an engine object (a component) may be destroyed before the store: its section is then
    /// the one it gave at the last save, or the one read from the file. Other saveables must
    /// outlive the store.
    void Register(ISaveable& saveable);
    /// The saved section of `saveable` (under its SaveId), or none.
    engine::JsonNode LoadSave(const ISaveable& saveable);
    /// The section stored under `saveId`, or none (no file, an unusable file, no such section).
    engine::JsonNode LoadSave(std::string_view saveId);
    /// Writes the save file from every registered saveable, in registration order. Writes
    /// nothing when none is registered. Where two share a SaveId, one section is kept (a live
    /// saveable's over a destroyed one's, else the first) and a warning names the id.
    void Save();
    /// Like Save, but only the sections are collected now; the file is written on a thread of
    /// the store's own, so a frame never waits for the disk. A later Save or SaveSoon wins over
    /// one not yet written.
    void SaveSoon();
    /// Waits until the file of the last SaveSoon is written (or has failed).
    void FinishBackgroundSave();

    /// Whether the latest save could not be written (the disk is full, the folder is gone);
    /// the next save that is written clears it. Any thread may ask.
    bool SaveFailing() const { return *saveFailing_; }

    /// The persistent data folder's path followed by "/save.json".
    std::string SaveFilePath() const;
    /// The registered saveables still alive, in registration order.
    std::vector<ISaveable*> Saveables() const;

    /// Replaces the writer that puts the file on disk (tests inject failing writers).
    void SetFileWriter(std::shared_ptr<engine::AtomicFileWriter> writer) { fileWriter_ = std::move(writer); }

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Registration {
        ISaveable* saveable;
        std::shared_ptr<bool> alive;       // the engine object's liveness; null for plain objects
        std::string saveId;                // read at registration, usable after the saveable is gone
        std::optional<SaveValue> section;  // what the saveable gave at the last save
        bool Alive() const { return !alive || *alive; }
    };

    /// Reads and parses the save file into `json`; false (json none) when there is no usable file.
    bool LoadSave(engine::JsonNode& json);
    /// The text of the save file from every registered saveable; none when nothing is to be written.
    std::optional<std::string> CollectFile();
    /// Adds to the file's `text` the sections of the loaded file that none of `written` has.
    void AppendUnknownSections(std::string& text, const std::vector<const Registration*>& written);
    /// Renames an unusable save file out of the way and says so.
    void SetAside(const std::string& path, const std::string& reason);

    std::vector<Registration> saveables_;
    engine::JsonNode loadedSave_;
    std::shared_ptr<engine::AtomicFileWriter> fileWriter_;
    // Set by the saves, also on the background writer's thread, which may outlive the store.
    std::shared_ptr<std::atomic<bool>> saveFailing_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<engine::BackgroundFileWriter> backgroundWriter_;  // made by the first SaveSoon
};

}  // namespace Tarnwick
