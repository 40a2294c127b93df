#include "battleselect/kxuibattleselectchar.h"

void kxUiBattleSelectChar::OnOpen() {
  SetResult(kDecidedResult);
  SetState(kCmnClosing);
}
