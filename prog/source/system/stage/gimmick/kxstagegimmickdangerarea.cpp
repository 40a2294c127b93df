#include "system/stage/gimmick/kxstagegimmickdangerarea.h"

#include "animation/zokxanmbase.h"

void kxStageGimmickDangerArea::Load(const char* file, const char* anmName) {
  anm.Load(file, anmName, 0);
  Hide();
}

void kxStageGimmickDangerArea::Show() {
  anm.drawEnabled = 1;
  anm.Restart();
  fade.StartBlink(0.0f, kBlinkPerSecond / static_cast<float>(zokxAnmFrameRate()), -1);
}

void kxStageGimmickDangerArea::Hide() {
  anm.drawEnabled = 0;
  anm.playing = 0;
}

void kxStageGimmickDangerArea::Update() {
  fade.Update();
  anm.SetAlpha(fade.value);
}

void kxStageGimmickDangerArea::AddCapsule(const Capsule& capsule) {
  anm.PushHeap();
  capsules.push_back(capsule);
  anm.PopHeap();
}

bool kxStageGimmickDangerArea::Contains(const zokxVector3& point) const {
  for (const Capsule& c : capsules) {
    const zokxVector3 s(c.start.x + c.offset.x, c.start.y + c.offset.y, c.start.z + c.offset.z);
    const zokxVector3 d(c.end.x - c.start.x, c.end.y - c.start.y, c.end.z - c.start.z);
    const zokxVector3 v(point.x - s.x, point.y - s.y, point.z - s.z);
    const float a = d.x * d.x + d.y * d.y + d.z * d.z;
    const float b = v.x * v.x + v.y * v.y + v.z * v.z;
    const float dot = v.x * d.x + v.y * d.y + v.z * d.z;
    if (dot > 0.0f && dot < a && b - dot * dot / a < c.radius * c.radius) return true;
  }
  return false;
}
