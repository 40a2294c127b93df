// Immediate polygons that show their texture: positions already in
// normalised device coordinates, the texture at t0 read at the vertex's
// texture coordinate, nothing else.
Texture2D    Image   : register(t0);
SamplerState ImageSampler : register(s0);

struct VsIn
{
    float4 pos : POSITION;
    float2 uv  : TEXCOORD0;
};

struct VsOut
{
    float4 pos : SV_Position;
    float2 uv  : TEXCOORD0;
};

VsOut VS(VsIn i)
{
    VsOut o;
    o.pos = float4(i.pos.xyz, 1);
    o.uv = i.uv;
    return o;
}

float4 PS(VsOut i) : SV_Target
{
    return Image.Sample(ImageSampler, i.uv);
}
