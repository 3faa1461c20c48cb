#include "engine/backends/bullet/FixedCompoundShape.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::backends {

namespace {

/// A key that orders floats as their values do, and every float (NaN too) somewhere, so that
/// the median split below is a strict order whatever the boxes hold.
std::int32_t OrderKey(btScalar value) {
    static_assert(sizeof(btScalar) == sizeof(std::int32_t));
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);  // the browser build's library has no std::bit_cast
    return bits < 0 ? bits ^ 0x7fffffff : bits;
}

}  // namespace

FixedCompoundShape::FixedCompoundShape(int children) : btCompoundShape(false, children) { leaves_.reserve(static_cast<size_t>(children)); }

FixedCompoundShape::~FixedCompoundShape() {
    // The nodes and the tree are this object's own; btDbvt and btCompoundShape would free them.
    tree_.m_root = nullptr;
    m_dynamicAabbTree = nullptr;
}

void FixedCompoundShape::AddChild(const btTransform& placement, btCollisionShape* shape, const btVector3& lo, const btVector3& hi) {
    btCompoundShapeChild child;
    child.m_transform = placement;
    child.m_childShape = shape;
    child.m_childShapeType = shape->getShapeType();
    child.m_childMargin = shape->getMargin();
    child.m_node = nullptr;
    btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
    leaves_.push_back(Leaf{box, box.Center(), m_children.size()});
    m_children.push_back(child);
    m_localAabbMin.setMin(lo);
    m_localAabbMax.setMax(hi);
    ++m_updateRevision;
}

void FixedCompoundShape::BuildTree() {
    if (leaves_.empty()) return;
    nodes_.resize(2 * leaves_.size() - 1);
    nextNode_ = 0;
    tree_.m_root = Build(leaves_.data(), leaves_.data() + leaves_.size());
    tree_.m_leaves = static_cast<int>(leaves_.size());
    m_dynamicAabbTree = &tree_;
    leaves_ = {};
}

btDbvtNode* FixedCompoundShape::Build(Leaf* begin, Leaf* end) {
    btDbvtNode* node = &nodes_[nextNode_++];
    node->parent = nullptr;
    if (end - begin == 1) {
        node->volume = begin->box;
        node->childs[0] = node->childs[1] = nullptr;
        node->dataAsInt = begin->child;
        m_children[begin->child].m_node = node;
        return node;
    }
    // Halves at the median along the axis over which the children's centres spread most.
    btVector3 lo = begin->centre, hi = lo;
    for (const Leaf* leaf = begin + 1; leaf != end; ++leaf) {
        lo.setMin(leaf->centre);
        hi.setMax(leaf->centre);
    }
    const int axis = (hi - lo).maxAxis();
    Leaf* middle = begin + (end - begin) / 2;
    std::nth_element(begin, middle, end, [axis](const Leaf& a, const Leaf& b) {
        std::int32_t ka = OrderKey(a.centre[axis]), kb = OrderKey(b.centre[axis]);
        return ka < kb || (ka == kb && a.child < b.child);
    });
    btDbvtNode* first = Build(begin, middle);
    btDbvtNode* second = Build(middle, end);
    node->childs[0] = first;
    node->childs[1] = second;
    first->parent = second->parent = node;
    Merge(first->volume, second->volume, node->volume);
    return node;
}

}  // namespace engine::backends
