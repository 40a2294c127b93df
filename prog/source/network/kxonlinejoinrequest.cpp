#include "network/kxonlinejoinrequest.h"

kxOnlineJoinRequest& kxOnlineJoinRequest::Get() {
  static kxOnlineJoinRequest request;
  return request;
}
