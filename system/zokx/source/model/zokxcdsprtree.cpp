#include "model/zokxcdsprtree.h"

#include <cstdio>
#include <cstring>

#include "kxdebugprintf.h"
#include "math/zokxcdspringctrl.h"
#include "memory/zokxmemory.h"
#include "model/zokxchunkdynamics.h"
#include "model/zokxclump.h"
#include "tgbin/zokxtgbindocument.h"

namespace {
const char* CoordName(const zokxClump* clump, uint32_t i) {
  const zokxTransformNode* n = clump->GetCoordNode(i);
  if (n && n->boundEntry && n->boundEntry->GetName()) return n->boundEntry->GetName();
  if (n && n->entry && n->entry->GetName()) return n->entry->GetName();
  const zokxChunkMapEntry* e = clump->chunk && i < clump->chunk->coordCount ? clump->chunk->coordEntries[i] : nullptr;
  return e ? e->GetName() : nullptr;
}
}  // namespace

zokxSpringTree::zokxSpringTree(zokxClump* clump) : clump_(clump) {
  const uint32_t n = clump->coordCount;
  nodes_.resize(n);
  for (uint32_t i = 0; i < n; ++i) {
    nodes_[i].coord = clump->GetCoordNode(i);
    nodes_[i].coordIndex = static_cast<uint16_t>(i);
  }
  for (uint32_t i = 0; i < n; ++i) {
    const char* name = CoordName(clump, i);
    // Blur coords and everything below them get no spring node.
    if (name && std::strstr(name, "blur")) continue;
    const zokxTransformNode* parent = nodes_[i].coord->parent;
    if (parent == clump) {
      roots_.push_back(i);
      continue;
    }
    for (uint32_t j = 0; j < n; ++j)
      if (j != i && nodes_[j].coord == parent) {
        nodes_[i].parent = static_cast<int32_t>(j);
        nodes_[j].children.push_back(i);
        break;
      }
  }
}

zokxSpringTree::~zokxSpringTree() {
  for (Node& n : nodes_) zokxDestroy(n.own);
}

void zokxSpringTree::AddSpring(uint16_t coordIndex, float damping, float lengthStrength, float stiffness,
                               float follow) {
  if (coordIndex >= nodes_.size()) {
    // The spring is named by its coord index.
    char name[8];
    std::snprintf(name, sizeof name, "%u", static_cast<unsigned>(coordIndex));
    kxDebugPrintf("ダイナミクスのデータ不具合です。\nspring=%s\n", name);
    return;
  }
  Node& n = nodes_[coordIndex];
  if (!n.own) n.own = ZOKX_NEW zokxSpringParam();
  *n.own = zokxSpringParam{damping, lengthStrength, stiffness, follow, coordIndex, 0};
}

template <class F>
void zokxSpringTree::Walk(const zokxVector<uint32_t>& list, F&& f) {
  for (uint32_t i : list) {
    f(nodes_[i]);
    Walk(nodes_[i].children, f);
  }
}

zokxSpringChain* zokxSpringTree::Build() {
  // Chains and nodes.
  Walk(roots_, [this](Node& n) {
    zokxSpringParam* parentEffective = n.parent >= 0 ? nodes_[n.parent].effective : nullptr;
    n.effective = n.own ? n.own : parentEffective;
    if (n.own && !parentEffective) {
      zokxSpringChain* chain = ZOKX_NEW zokxSpringChain();
      chain->restOffset = n.coord->local.GetTranslation();
      chain->rootCoord = n.coord->parent;
      if (tail_)
        tail_->next = chain;
      else
        head_ = chain;
      tail_ = chain;
    }
    if (n.effective && tail_) {
      if (!n.spring) n.spring = ZOKX_NEW zokxSpringNode();
      n.spring->coord = n.coord;
      tail_->Append(n.spring);
    }
  });
  // Links: a node's child is its first child's node.
  Walk(roots_, [this](Node& n) {
    if (!n.spring) return;
    n.spring->child = n.children.empty() ? nullptr : nodes_[n.children[0]].spring;
  });
  // Rest pose and parameters, top down: deeper own parameters win.
  Walk(roots_, [](Node& n) {
    if (!n.spring) return;
    if (n.own) n.own->useCount = 0;
    n.spring->InitFromCoord();
    const zokxSpringParam& p = *n.effective;
    n.spring->SetParams(p.damping, p.lengthStrength, p.stiffness, p.follow);
    ++n.effective->useCount;
  });
  zokxSpringChain* chains = head_;
  head_ = tail_ = nullptr;
  return chains;
}

void zokxSpringTree::BuildController(zokxSpringCtrl* ctrl, zokxClump* clump, zokxChunk* chunk) {
  auto* dynamics = dynamic_cast<zokxChunkDynamics*>(chunk);
  if (!ctrl || !clump || !dynamics) return;
  if (dynamics->springCount > 0) {
    // Every coord's world matrix at the rest pose.
    clump->ResetCoords(7);
    clump->UpdateMatrices();
    zokxSpringTree tree(clump);
    for (uint32_t i = 0; i < dynamics->springCount; ++i) {
      zokxChunkDynamicsSpring& s = dynamics->springs[i];
      if (s.follow <= 0.0f || s.follow > 1.0f) s.follow = 1.0f;
      tree.AddSpring(s.coordIndex, s.damping, s.lengthStrength, s.stiffness, s.follow);
    }
    ctrl->chains = tree.Build();
    // One chain per record, one flag per node; the flags can end before
    // the nodes do (the rest keep their defaults).
    uint32_t next = 0;
    zokxSpringChain* chain = ctrl->chains;
    for (uint32_t i = 0; i < dynamics->springCount && chain; ++i, chain = chain->next)
      for (zokxSpringNode* n = chain->firstNode; n && next < dynamics->nodeFlagCount; n = n->next) {
        const uint16_t f = dynamics->nodeFlags[next++];
        if (f & 0x0001) n->flags &= static_cast<uint8_t>(~zokxSpringNode::kFlag0);
        if (f & 0x0002) n->flags &= static_cast<uint8_t>(~zokxSpringNode::kGravity);
      }
  }
  zokxSpringShape* generalTail = nullptr;
  zokxSpringShape* boundTail = nullptr;
  auto chainAt = [ctrl](uint16_t index) {
    zokxSpringChain* c = ctrl->chains;
    for (uint32_t i = 0; c && i < index; ++i) c = c->next;
    return c;
  };
  for (uint32_t i = 0; i < dynamics->shapeCount; ++i) {
    const zokxChunkDynamicsShape& d = dynamics->shapes[i];
    if (d.coordIndex >= clump->coordCount) continue;
    zokxSpringShape* s = ZOKX_NEW zokxSpringShape();
    s->coord = clump->GetCoordNode(d.coordIndex);
    zokxMatrix44::SetDiagonal(s->local, d.radii);
    s->local.SetTranslation(d.centre.x, d.centre.y, d.centre.z);
    if (!(d.flags & zokxChunkDynamicsShape::kBound)) {
      (generalTail ? generalTail->next : ctrl->shapes) = s;
      generalTail = s;
      continue;
    }
    s->flags |= zokxSpringShape::kBound;
    (boundTail ? boundTail->next : ctrl->boundShapes) = s;
    boundTail = s;
    if (d.chainIndex != zokxChunkDynamicsShape::kNoChain) s->BindChain(chainAt(d.chainIndex));
    if (d.chainList)
      for (const uint16_t* c = d.chainList; *c != 0xFFFF; ++c) s->BindChain(chainAt(*c));
  }
}
