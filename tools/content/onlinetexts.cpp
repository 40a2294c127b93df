#include "onlinetexts.h"

namespace testsupport {

const std::vector<OnlineText>& OnlineTexts() {
  static const std::vector<OnlineText> texts = {
      {"networkmode_090", "Waiting for the opponent...", "対戦相手を待っています..."},
      {"networkmode_095", "Please wait...", "しばらくお待ちください..."},
      {"networkmode_048", "A communication error occurred.", "通信エラーが発生しました。"},
      {"networkmode_305", "The opponent did not respond in time.\nThe match has ended.",
       "対戦相手からの応答がありません。\n対戦を終了します。"},
      {"networkmode_307", "The connection to the opponent could not be kept.\nThe match has ended.",
       "対戦相手との接続を維持できませんでした。\n対戦を終了します。"},
      {"networkmode_387", "The connection to the opponent was lost.", "対戦相手との接続が切れました。"},
      {"network_sys_129", "Reading the battle record...", "対戦記録を読み込んでいます..."},
      {"network_sys_136", "Writing the battle record...", "対戦記録を書き込んでいます..."},
      {"network_sys_131", "The battle record could not be read.", "対戦記録を読み込めませんでした。"},
      {"network_sys_142", "The battle record could not be read:\ncloud storage is turned off.",
       "クラウドストレージが無効のため\n対戦記録を読み込めませんでした。"},
      {"network_sys_134", "The battle record could not be written.\nThe ranked match cannot start.",
       "対戦記録を書き込めませんでした。\nランクマッチを開始できません。"},
      {"network_sys_137", "The battle record could not be written after the penalty.",
       "ペナルティ後の対戦記録を書き込めませんでした。"},
      {"network_sys_138", "The battle record could not be written after the match.",
       "対戦後の対戦記録を書き込めませんでした。"},
      {"network_sys_140", "Try writing the battle record again?", "対戦記録の書き込みをやり直しますか？"},
      {"netsys_001", "The network connection was lost.\nReturning to the mode select.",
       "ネットワークの接続が切れました。\nモードセレクトに戻ります。"},
      {"networkmode_071", "You were invited to a lobby.\nAccept the invitation?",
       "ロビーに招待されました。\n招待を受けますか？"},
      {"net_penalty_000", "You left a ranked match before it ended.", "ランクマッチを途中で抜けました。"},
      {"net_penalty_001", "You left a ranked match again.\nBattle points were taken.",
       "再びランクマッチを途中で抜けました。\nバトルポイントが減少しました。"},
      {"net_penalty_002", "Leaving ranked matches costs more battle points each time.",
       "ランクマッチを抜けるたびにバトルポイントの減少が増えます。"},
      {"net_penalty_003", "You have left many ranked matches.\nMany battle points were taken.",
       "ランクマッチを何度も抜けました。\nバトルポイントが大きく減少しました。"},
  };
  return texts;
}

}  // namespace testsupport
