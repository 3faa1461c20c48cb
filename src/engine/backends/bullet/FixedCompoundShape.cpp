/*
 * Builds the box trees of a compound shape in one go once its children are known. AddChild records
 * a child with its box, and BuildTree splits the boxes top down into nodes held in one vector per
 * tree. Where runs of ring pieces are found, a second tree is built in which arcs replace those
 * pieces. The base class is lent a pointer to the first tree, so the destructor takes it back.
 */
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
    // Non-negative floats sort by their bits as they are; the bits of negative ones grow with the
    // magnitude, so all but the sign bit are flipped. -1 goes from 0xbf800000 to 0xc07fffff and -2
    // from 0xc0000000 to 0xbfffffff, the smaller signed number.
    return bits < 0 ? bits ^ 0x7fffffff : bits;
}

}  // namespace

FixedCompoundShape::FixedCompoundShape(int children) : btCompoundShape(false, children) {
    leaves_.reserve(static_cast<size_t>(children));
    setUserIndex(kTag);
}

FixedCompoundShape::~FixedCompoundShape() {
    // The nodes and the trees are this object's own; btDbvt and btCompoundShape would free them.
    tree_.m_root = nullptr;
    contactTree_.m_root = nullptr;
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
    // The id is the child's index, read before the push below raises the size.
    leaves_.push_back(Leaf{box, box.Center(), m_children.size()});
    m_children.push_back(child);
    m_localAabbMin.setMin(lo);
    m_localAabbMax.setMax(hi);
    ++m_updateRevision;
}

void FixedCompoundShape::BuildTree() {
    if (leaves_.empty()) return;
    std::vector<int> arcOf;
    arcs_ = FindRingArcs(*this, arcOf);
    if (!arcs_.empty()) {
        std::vector<Leaf> contacts;
        for (const Leaf& leaf : leaves_)
            if (arcOf[static_cast<size_t>(leaf.id)] < 0) contacts.push_back(leaf);
        const int children = m_children.size();
        // An arc gets one leaf per box, all with the same id past the children: with 10 children,
        // arc 2 is id 12.
        for (size_t a = 0; a < arcs_.size(); ++a)
            for (const auto& [lo, hi] : arcs_[a].Boxes()) {
                btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
                contacts.push_back(Leaf{box, box.Center(), children + static_cast<int>(a)});
            }
        Build(contactTree_, contactNodes_, contacts);
    }
    Build(tree_, nodes_, leaves_);
    for (btDbvtNode& node : nodes_)
        if (node.isleaf()) m_children[node.dataAsInt].m_node = &node;
    m_dynamicAabbTree = &tree_;
    leaves_ = {};
}

void FixedCompoundShape::Build(btDbvt& tree, std::vector<btDbvtNode>& nodes, std::vector<Leaf>& leaves) {
    // A binary tree with n leaves has n - 1 inner nodes, so 3 leaves take 5. The size is fixed
    // before the first node is handed out, since nodes point at one another.
    nodes.resize(2 * leaves.size() - 1);
    size_t next = 0;
    tree.m_root = Build(leaves.data(), leaves.data() + leaves.size(), nodes, next);
    tree.m_leaves = static_cast<int>(leaves.size());
}

btDbvtNode* FixedCompoundShape::Build(Leaf* begin, Leaf* end, std::vector<btDbvtNode>& nodes, size_t& next) {
    btDbvtNode* node = &nodes[next++];
    node->parent = nullptr;
    if (end - begin == 1) {
        node->volume = begin->box;
        node->childs[0] = node->childs[1] = nullptr;
        node->dataAsInt = begin->id;
        return node;
    }
    // Halves at the median along the axis over which the children's centres spread most.
    btVector3 lo = begin->centre, hi = lo;
    for (const Leaf* leaf = begin + 1; leaf != end; ++leaf) {
        lo.setMin(leaf->centre);
        hi.setMax(leaf->centre);
    }
    const int axis = (hi - lo).maxAxis();
    // With two or more leaves neither half is empty, so the recursion ends.
    Leaf* middle = begin + (end - begin) / 2;
    std::nth_element(begin, middle, end, [axis](const Leaf& a, const Leaf& b) {
        std::int32_t ka = OrderKey(a.centre[axis]), kb = OrderKey(b.centre[axis]);
        return ka < kb || (ka == kb && a.id < b.id);
    });
    btDbvtNode* first = Build(begin, middle, nodes, next);
    btDbvtNode* second = Build(middle, end, nodes, next);
    node->childs[0] = first;
    node->childs[1] = second;
    first->parent = second->parent = node;
    Merge(first->volume, second->volume, node->volume);
    return node;
}

}  // namespace engine::backends
