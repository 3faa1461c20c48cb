#pragma once
// A wall piece with pointer callbacks and a material setter, for scenes or templates that want
// to react to the pointer on single walls. The level builders' pieces do not carry it.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
struct Material;
class MeshRenderer;
}  // namespace engine

namespace Tarnwick::Spindrop {

class WallPiece : public engine::ComponentOf<WallPiece> {
public:
    enum class Type : std::int32_t { Circle = 0, Straight = 1 };

    engine::Handle<engine::MeshRenderer> meshRenderer;  ///< looked up before the first frame
    std::int32_t LevelIndex = 0;
    std::int32_t SectionIndex = 0;
    Type PieceType = Type::Circle;
    bool IsRemoved = false;
    std::function<void(WallPiece&)> OnMouseEnterPiece, OnMouseOverPiece, OnMouseExitPiece;

    void SetMaterial(std::shared_ptr<engine::Material> material);

    void Start() override;
    void OnPointerEnter() override;
    void OnPointerOver() override;
    void OnPointerExit() override;
};

}  // namespace Tarnwick::Spindrop
