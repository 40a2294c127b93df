#include "animation/zokxchunkanm.h"

#include "memory/zokxmemory.h"
#include "animation/zokxanmctrl.h"
#include "tgbin/zokxtgbindocument.h"
#include "std/zokxthread.h"

namespace {
// Animation chunks holding a particle link, under the document lock.
zokxChunkAnm* g_linked = nullptr;
}  // namespace

zokxChunkAnm::~zokxChunkAnm() {
  for (zokxChunkAnmCtrl* controller : controllers) zokxDestroy(controller);
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  Unlist();
}

void zokxChunkAnm::Unlist() {
  if (!listed_) return;
  if (prevLinked_)
    prevLinked_->nextLinked_ = nextLinked_;
  else
    g_linked = nextLinked_;
  if (nextLinked_) nextLinked_->prevLinked_ = prevLinked_;
  prevLinked_ = nextLinked_ = nullptr;
  listed_ = false;
}

void zokxChunkAnm::SetParticleEntry(zokxChunkMapEntry* particle) {
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  particleEntry = particle;
  if (!particle) {
    Unlist();
  } else if (!listed_) {
    // Deleted documents tell the linked chunks from here on.
    zokxSetTgbinDocumentDropHook(&zokxDropParticleLinksInto);
    nextLinked_ = g_linked;
    if (g_linked) g_linked->prevLinked_ = this;
    g_linked = this;
    listed_ = true;
  }
}

void zokxLinkParticleToAnm(zokxChunkMapEntry* particle, const zokxChunkMapEntry* named) {
  if (!named) return;
  zokxChunk* c = named->GetChunk();
  if (!c || named->GetType() != &zokxChunkTypeAnm) return;
  static_cast<zokxChunkAnm*>(c)->SetParticleEntry(particle);
}

void zokxDropParticleLinksInto(const zokxTgbinDocument* document) {
  zokxScopedLock g(&zokxTgbinDocument::GetLock());
  g.Lock();
  for (zokxChunkAnm* a = g_linked; a;) {
    zokxChunkAnm* next = a->nextLinked_;
    if (document->IsOwnEntry(a->particleEntry)) {
      a->particleEntry = nullptr;
      a->Unlist();
    }
    a = next;
  }
}
