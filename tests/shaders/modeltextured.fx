// Textured material of the render-model tests: the position transformed by
// the bridge's world-view-projection matrix, the texture at t0 tinted by a
// material parameter.
cbuffer perDraw : register(b0) {
  row_major float4x4 g_matWorldViewProj;
  float4 g_tint;
};

Texture2D diffuse : register(t0);
SamplerState diffuseSampler : register(s0);

struct VSIn {
  float3 pos : POSITION;
  float2 uv : TEXCOORD0;
};

struct VSOut {
  float4 pos : SV_Position;
  float2 uv : TEXCOORD0;
};

VSOut VS(VSIn i) {
  VSOut o;
  o.pos = mul(float4(i.pos, 1.0), g_matWorldViewProj);
  o.uv = i.uv;
  return o;
}

float4 PS(VSOut i) : SV_Target {
  return diffuse.Sample(diffuseSampler, i.uv) * g_tint;
}
