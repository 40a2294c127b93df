#include "model/zokxlight.h"

#include <cstring>

#include "model/zokxchunkcoord.h"
#include "tgbin/zokxobjecttable.h"

void zokxLight::Register(zokxObjectTable* owner) {
  if (owner) owner->Add(this);
}

zokxLightDirc::zokxLightDirc(const zokxChunkLightDirc* c, zokxObjectTable* owner) {
  chunk = c;
  entry = c->entry;
  lightKind = 2;
  color = c->color;
  rotation = c->rotation;
  Register(owner);
}

zokxLightPoint::zokxLightPoint(const zokxChunkLightPoint* c, zokxObjectTable* owner) {
  chunk = c;
  entry = c->entry;
  lightKind = 3;
  color = c->color;
  offset = c->offset;
  paramA = c->paramA;
  paramB = c->paramB;
  lightValue = c->lightValue;
  Register(owner);
}

zokxLightAmbient::zokxLightAmbient(const zokxChunkAmbient* c, zokxObjectTable* owner) {
  chunk = c;
  entry = c->entry;
  lightKind = 1;
  std::memcpy(&color, &c->color, 16);
  Register(owner);
}
