#pragma once
// The shapes the picture painters fill: each is a test of a point (in the
// picture's texel units) that says whether it lies inside.

#include <algorithm>

namespace testsupport {

// A rectangle with corners rounded to radius `r`.
inline auto RoundRect(float x0, float y0, float x1, float y1, float r) {
  return [=](float x, float y) {
    const float dx = std::max({x0 + r - x, 0.0f, x - (x1 - r)}), dy = std::max({y0 + r - y, 0.0f, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}
inline auto Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
inline auto Ring(float cx, float cy, float outer, float inner) {
  return [=](float x, float y) {
    const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d <= outer * outer && d >= inner * inner;
  };
}
// A stroke from (ax, ay) to (bx, by) of half width `w`.
inline auto Stroke(float ax, float ay, float bx, float by, float w) {
  return [=](float x, float y) {
    const float vx = bx - ax, vy = by - ay;
    const float t = std::clamp(((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = x - ax - t * vx, dy = y - ay - t * vy;
    return dx * dx + dy * dy <= w * w;
  };
}

}  // namespace testsupport
