#pragma once
// A compound shape whose children are all known when it is made. Backend-internal.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/backends/bullet/RingArc.h"

namespace engine::backends {

/// A compound of children that are all added before it is first used and never change. Its
/// tree of child boxes, which sphere contacts and ray tests walk, is built in one pass over all
/// children, top down, with every node in one block. Bullet's own compound inserts the children
/// one by one, each with an allocation, and its tree then needs rebuilding: a maze has
/// thousands of pieces.
///
/// Sphere contacts walk a second tree, in which runs of ring pieces are one arc each (RingArc.h);
/// ray tests and everything else see the children.
///
/// Children must not be added, removed or moved through btCompoundShape's own calls: the trees
/// would not follow.
ATTRIBUTE_ALIGNED16(class) FixedCompoundShape : public btCompoundShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();
    /// Room for `children`.
    explicit FixedCompoundShape(int children);
    ~FixedCompoundShape() override;
    FixedCompoundShape(const FixedCompoundShape&) = delete;
    FixedCompoundShape& operator=(const FixedCompoundShape&) = delete;

    /// Adds a child whose box in the compound's frame is [lo, hi], as `shape->getAabb(placement,
    /// lo, hi)` gives it (with its margin). Not after BuildTree.
    void AddChild(const btTransform& placement, btCollisionShape* shape, const btVector3& lo, const btVector3& hi);
    /// Builds the trees over the children added; once, after the last one.
    void BuildTree();

    /// Tag in btCollisionShape::getUserIndex() that marks a FixedCompoundShape.
    static constexpr int kTag = 0x5e1e;
    /// The tree of the shapes a sphere meets: a leaf's dataAsInt below getNumChildShapes() is
    /// that child, any other the arc Arc(dataAsInt - getNumChildShapes()), which may have several
    /// leaves (RingArc::Boxes). Empty without children.
    const btDbvt& ContactTree() const { return arcs_.empty() ? tree_ : contactTree_; }
    const RingArc& Arc(int index) const { return arcs_[static_cast<size_t>(index)]; }
    int ArcCount() const { return static_cast<int>(arcs_.size()); }

private:
    struct Leaf {
        btDbvtVolume box;
        btVector3 centre;
        int id;
    };
    /// The tree over `leaves`, in `nodes`.
    static void Build(btDbvt& tree, std::vector<btDbvtNode>& nodes, std::vector<Leaf>& leaves);
    /// The subtree over [begin, end), in nodes from `next` on (depth first).
    static btDbvtNode* Build(Leaf* begin, Leaf* end, std::vector<btDbvtNode>& nodes, size_t& next);

    btDbvt tree_, contactTree_;
    std::vector<btDbvtNode> nodes_, contactNodes_;
    std::vector<Leaf> leaves_;  // by child, until the tree is built
    std::vector<RingArc> arcs_;
};

}  // namespace engine::backends
