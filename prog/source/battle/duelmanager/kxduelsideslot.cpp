#include "battle/duelmanager/kxduelsideslot.h"

#include <algorithm>

#include "battle/player/kxplayer.h"
#include "database/kxplayerparam.h"

void kxDuelSideSlot::AddPlayer(kxPlayer* fighter) {
  if (fighter == nullptr) return;
  const kxPlayerParamRow* row = GetDuelPlayerParam(fighter->GetCharaId());
  const float life = row != nullptr ? static_cast<float>(row->maxLife) : kDefaultLife;
  entries_.push_back(Entry{fighter, nullptr, life, life});
}

void kxDuelSideSlot::RemovePlayer(kxPlayer* fighter) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.fighter == fighter; }),
                 entries_.end());
}

kxDuelSideSlot::Entry* kxDuelSideSlot::GetActive() {
  for (Entry& e : entries_)
    if (e.fighter != nullptr) return &e;
  return nullptr;
}

const kxDuelSideSlot::Entry* kxDuelSideSlot::GetActive() const {
  return const_cast<kxDuelSideSlot*>(this)->GetActive();
}

kxPlayer* kxDuelSideSlot::GetPlayer() const {
  const Entry* e = GetActive();
  return e != nullptr ? e->fighter : nullptr;
}

kxSupportChara* kxDuelSideSlot::GetSupport() const {
  const Entry* e = GetActive();
  return e != nullptr ? e->support : nullptr;
}

float kxDuelSideSlot::GetLife() const {
  const Entry* e = GetActive();
  return e != nullptr ? e->life : 0.0f;
}

float kxDuelSideSlot::GetMaxLife() const {
  const Entry* e = GetActive();
  return e != nullptr ? e->maxLife : 0.0f;
}

void kxDuelSideSlot::SubLife(float amount) {
  Entry* e = GetActive();
  if (e == nullptr) return;
  const float old = e->life;
  if (e->life > 0.0f) {
    e->life -= amount;
    if (e->life < 0.0f) e->life = 0.0f;
  }
  if (e->fighter != nullptr) e->fighter->OnLifeLost(old - e->life);
}

void kxDuelSideSlot::AddLife(float amount) {
  Entry* e = GetActive();
  if (e == nullptr || !(e->life < e->maxLife)) return;
  e->life = std::min(e->life + amount, e->maxLife);
}

void kxDuelSideSlot::SetLife(float value) {
  if (Entry* e = GetActive()) e->life = value > 0.0f ? value : 0.0f;
}

void kxDuelSideSlot::SetMaxLife(float value) {
  if (Entry* e = GetActive()) e->maxLife = value;
}

void kxDuelSideSlot::SetSupport(kxSupportChara* support) {
  if (Entry* e = GetActive()) e->support = support;
}

void kxDuelSideSlot::ResetLife() {
  for (Entry& e : entries_) {
    e.life = kDefaultLife;
    e.maxLife = kDefaultLife;
  }
}
