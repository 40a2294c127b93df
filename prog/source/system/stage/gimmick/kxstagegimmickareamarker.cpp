#include "system/stage/gimmick/kxstagegimmickareamarker.h"

void kxStageGimmickAreaMarker::Load(const char* file, const char* chunk) {
  anm.Load(file, chunk, 0);
  anm.drawEnabled = 1;
}

void kxStageGimmickAreaMarker::Update() {
  fade.Update();
  anm.SetAlpha(fade.value);
  anm.Update();
}

void kxStageGimmickAreaMarker::Show() {
  anm.drawEnabled = 1;
  anm.Restart();
  fade.Hold(1.0f);
}

bool kxStageGimmickAreaMarker::Contains(const zokxVector3& point) const {
  const zokxVector3 offset = anm.rotation.GetTranslation();
  const float dx = point.x - (anm.position.x + offset.x);
  const float dy = point.y - (anm.position.y + offset.y);
  const float radius = kRadiusPerScale * anm.scale.x;
  return dx * dx + dy * dy <= radius * radius;
}
