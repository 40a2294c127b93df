// One spring-dynamics step of a clump's hair: 8 chains of 6 nodes hanging
// from one root coord, colliding with 4 ellipsoids.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "math/zokxcdspringctrl.h"
#include "model/zokxtransformnode.h"

namespace {

constexpr int kChains = 8;
constexpr int kNodes = 6;
constexpr int kShapes = 4;

struct Hair {
  zokxTransformNode root;
  std::vector<std::unique_ptr<zokxTransformNode>> coords;
  std::vector<std::unique_ptr<zokxSpringChain>> chains;
  std::vector<std::unique_ptr<zokxSpringNode>> nodes;
  std::vector<std::unique_ptr<zokxSpringShape>> shapes;
  zokxSpringCtrl ctrl;

  Hair() {
    zokxSpringCtrl::Settings().frameRate = 60;
    root.world[0].SetTranslation(0, 0, 10);
    zokxSpringChain* lastChain = nullptr;
    for (int c = 0; c < kChains; ++c) {
      const float angle = 6.2831853f * c / kChains;
      auto chain = std::make_unique<zokxSpringChain>();
      chain->rootCoord = &root;
      zokxTransformNode* parent = &root;
      zokxSpringNode* above = nullptr;
      for (int n = 0; n < kNodes; ++n) {
        auto coord = std::make_unique<zokxTransformNode>();
        coord->parent = parent;
        coord->local.SetTranslation(n == 0 ? std::cos(angle) : 0.5f, n == 0 ? std::sin(angle) : 0.0f, 0.0f);
        coord->UpdateWorldFromParent();
        if (n == 0) chain->restOffset = coord->local.GetTranslation();
        auto node = std::make_unique<zokxSpringNode>();
        node->coord = coord.get();
        node->damping = 0.9f;
        node->stiffness = 0.1f;
        node->follow = 0.8f;
        chain->Append(node.get());
        if (above) above->child = node.get();
        above = node.get();
        parent = coord.get();
        coords.push_back(std::move(coord));
        nodes.push_back(std::move(node));
      }
      for (zokxSpringNode* n = chain->firstNode; n; n = n->next) n->InitFromCoord();
      if (lastChain)
        lastChain->next = chain.get();
      else
        ctrl.chains = chain.get();
      lastChain = chain.get();
      chains.push_back(std::move(chain));
    }
    zokxSpringShape* lastShape = nullptr;
    for (int s = 0; s < kShapes; ++s) {
      auto shape = std::make_unique<zokxSpringShape>();
      shape->coord = &root;
      zokxMatrix44::SetDiagonal(shape->local, zokxVector3(0.8f, 0.8f, 1.2f));
      shape->local.SetTranslation(s % 2 ? 1.0f : -1.0f, s / 2 ? 1.0f : -1.0f, -1.5f);
      (lastShape ? lastShape->next : ctrl.shapes) = shape.get();
      lastShape = shape.get();
      shapes.push_back(std::move(shape));
    }
  }
  ~Hair() {
    // The vectors own the pieces, not the controller.
    ctrl.chains = nullptr;
    ctrl.shapes = nullptr;
    for (auto& c : chains) c->firstNode = nullptr;
  }
};

void BM_SpringStep8Chains6Nodes4Shapes(benchmark::State& state) {
  Hair hair;
  hair.ctrl.Step(50);  // the first step resets every chain
  for (auto _ : state) {
    hair.ctrl.Step(50);
    benchmark::DoNotOptimize(hair.chains[0]->tip);
  }
}
BENCHMARK(BM_SpringStep8Chains6Nodes4Shapes)->Unit(benchmark::kMicrosecond);

}  // namespace
