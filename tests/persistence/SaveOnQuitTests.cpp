#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/PersistentData.h"
#include "engine/scene/Engine.h"
#include "persistence/ISaveable.h"
#include "persistence/SaveManager.h"
#include "support/TempDirectory.h"

namespace Tarnwick {
namespace {

class Progress : public SingletonComponent<Progress>, public ISaveable {
public:
    int level = 0;
    void Awake() override {
        SingletonComponent::Awake();
        SaveManager::Instance()->Register(*this);
    }
    std::string SaveId() const override { return "progress"; }
    SaveMap Save() const override { return SaveMap{{"level", level}}; }
};

// Quitting destroys the scene; the store, made first, writes the sections of the saveables made
// after it, which the destruction order would otherwise have freed already.
TEST(SaveOnQuit, QuittingWritesTheSectionsOfSaveablesMadeAfterTheStore) {
    testsupport::TempDirectory folder;
    engine::PersistentData::SetDirectory(folder.Path());
    {
        engine::Engine engine;
        engine.GetScene().CreateObject("save").AddComponent<SaveManager>();
        engine.GetScene().CreateObject("progress").AddComponent<Progress>().level = 7;
        engine.RunFrame();
    }
    engine::PersistentData::SetDirectory("");
    std::optional<std::string> text = engine::Files::Read(folder / "save.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"progress":{"level":7}})");
}

}  // namespace
}  // namespace Tarnwick
