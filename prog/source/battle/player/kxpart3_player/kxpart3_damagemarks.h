#pragma once
// The marks a hit of one of two attributes (23, else 69) leaves on the
// fighters that show them: the four marks on both clavicles and both knees
// (effect 30) start again at once. A hit of neither attribute leaves them.

struct kxDamageInfo;
class kxPlayer;

void kxPlayDamageMarks(kxPlayer& player, const kxDamageInfo& hit);
