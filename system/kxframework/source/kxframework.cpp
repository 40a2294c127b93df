#include "kxframework.h"

kxFramework& kxFramework::Get() {
  static kxFramework framework;
  return framework;
}
