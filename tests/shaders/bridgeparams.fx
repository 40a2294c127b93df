// Shader pair for the render bridge's shader tests: two constant buffers (the
// first read by both stages, the second packed the HLSL way), one texture
// with its sampler.
cbuffer perDraw : register(b0) {
  float4x4 g_matWorldViewProj;
  float4 color;
};

cbuffer perMaterial : register(b1) {
  float alphaTestVal;
  float3 tint;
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
  float4 c = diffuse.Sample(diffuseSampler, i.uv) * color;
  clip(c.a - alphaTestVal);
  return c * float4(tint, 1.0);
}
