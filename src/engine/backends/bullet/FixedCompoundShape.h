#pragma once
// A compound shape whose children are all known when it is made. Backend-internal.

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine::backends {

/// A compound of children that are all added before it is first used and never change. Its
/// tree of child boxes, which sphere contacts and ray tests walk, is built in one pass over all
/// children, top down, with every node in one block. Bullet's own compound inserts the children
/// one by one, each with an allocation, and its tree then needs rebuilding: a maze has
/// thousands of pieces.
///
/// Children must not be added, removed or moved through btCompoundShape's own calls: the tree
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
    /// Builds the tree over the children added; once, after the last one.
    void BuildTree();

private:
    struct Leaf {
        btDbvtVolume box;
        btVector3 centre;
        int child;
    };
    /// The subtree over [begin, end), in nodes from nextNode_ on (depth first).
    btDbvtNode* Build(Leaf* begin, Leaf* end);

    btDbvt tree_;
    std::vector<btDbvtNode> nodes_;
    size_t nextNode_ = 0;
    std::vector<Leaf> leaves_;  // by child, until the tree is built
};

}  // namespace engine::backends
