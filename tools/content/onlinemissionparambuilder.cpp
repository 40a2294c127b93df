#include "onlinemissionparambuilder.h"

#include <cstdint>

#include <cstdio>
#include <cstring>

#include "tgbinwriter.h"

namespace testsupport {

namespace {

void MissionPut32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}
void MissionPut64(std::vector<uint8_t>& out, size_t at, int64_t value) {
  std::memcpy(out.data() + at, &value, sizeof value);
}

constexpr size_t kMissionHeader = 16;

std::string MissionNumbered(const char* format, int32_t n) {
  char text[64];
  std::snprintf(text, sizeof text, format, n);
  return text;
}

// The rewards of the twelve campaigns: card items of their own, which the
// generated card table does not list (so the shop's items stay as they are).
std::string RewardCardName(int32_t campaign) {
  return MissionNumbered("KXD_CUSTOM_CARD_ID_ONLINE_REWARD_%02d", campaign + 1);
}

struct EventMission {
  int32_t id;
  const char* eventText;
  const char* fighterCode;
  int32_t target;
  const char* english;
  const char* japanese;
};

// The missions that count battle events (the rest count matches).
constexpr EventMission kEventMissions[] = {
    {2, "SCM_GHA_HIT", "", 1, "Land a finishing blow with your support.", "サポートで決め技を当てよう"},
    {6, "2qok_skl", "2qok", 3, "Hit with 2QOK's lens or laser three times in one match.",
     "2QOKのレンズかレーザーを1試合で3回当てよう"},
    {7, "ONNLINE_MISSION_007", "", 1, "Enter the second form.", "第二形態になろう"},
    {11, "SCM_GAUGE_CANCEL", "", 2, "Gauge-cancel twice in one match.", "1試合でゲージキャンセルを2回しよう"},
    {12, "3vej", "", 3, "Land three hits at the top magnet level.", "磁力レベル最大で3回攻撃を当てよう"},
    {13, "ONNLINE_MISSION_013", "", 1, "Show a special skill.", "特殊技を見せよう"},
    {17, "atk5", "", 3, "Land three standing attacks in one match.", "1試合で立ち攻撃を3回当てよう"},
    {27, "ONNLINE_MISSION_027", "", 1, "Show a special skill.", "特殊技を見せよう"},
    {41, "ONNLINE_MISSION_041", "", 1, "Show a special skill.", "特殊技を見せよう"},
    {42, "ONNLINE_MISSION_042", "", 1, "Show a special skill.", "特殊技を見せよう"},
    {51, "1koq01", "", 5, "Call 1KOQ as your support five times.", "サポートで1KOQを5回呼ぼう"},
    {53, "SCM_SITUATION_FINISH", "", 1, "Win with a situation finish.", "シチュエーションフィニッシュで勝とう"},
};

const EventMission* FindEventMission(int32_t id) {
  for (const EventMission& m : kEventMissions)
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace

std::vector<uint8_t> OnlineMissionParamBuilder::Build() const {
  std::vector<uint8_t> out(kMissionHeader + rows_.size() * kRecordSize, 0);
  MissionPut32(out, 4, countSet_ ? count_ : static_cast<int32_t>(rows_.size()));
  // The records follow the header; the header's offset may say otherwise.
  MissionPut64(out, 8, firstOffset_);
  const size_t first = kMissionHeader;
  auto text = [&](size_t field, const std::string& value) {
    if (value.empty()) return;
    const size_t at = out.size();
    out.insert(out.end(), value.begin(), value.end());
    out.push_back(0);
    MissionPut64(out, field, static_cast<int64_t>(at) - static_cast<int64_t>(field));
  };
  for (size_t i = 0; i < rows_.size(); ++i) {
    const OnlineMissionRow& r = rows_[i];
    const size_t at = first + i * kRecordSize;
    MissionPut32(out, at, r.campaign);
    MissionPut32(out, at + 4, r.id);
    MissionPut32(out, at + 8, r.condition);
    MissionPut32(out, at + 12, r.modes);
    MissionPut32(out, at + 16, r.fighterGroup);
    MissionPut32(out, at + 40, r.target);
    MissionPut32(out, at + 64, r.slot);
    MissionPut32(out, at + 80, r.gold);
    MissionPut32(out, at + 84, r.rewardKind);
    text(at + 24, r.fighterCode);
    text(at + 32, r.opponentCode);
    text(at + 48, r.stageName);
    text(at + 56, r.textId);
    text(at + 72, r.eventText);
    text(at + 88, r.rewardName);
    text(at + 96, r.bannerName);
  }
  if (fault_ != StringFault::kNone && faultRow_ < rows_.size()) {
    const size_t field = first + faultRow_ * kRecordSize + faultField_;
    if (fault_ == StringFault::kPastEnd) {
      MissionPut64(out, field, static_cast<int64_t>(out.size() + 16 - field));
    } else if (fault_ == StringFault::kLargestOffset) {
      MissionPut64(out, field, INT64_MAX);
    } else {
      const size_t at = out.size();
      const char tail[] = {'T', 'A', 'I', 'L'};
      out.insert(out.end(), tail, tail + sizeof tail);
      MissionPut64(out, field, static_cast<int64_t>(at - field));
    }
  }
  return out;
}

std::vector<uint8_t> OnlineMissionParamBuilder::Container() const {
  TgbinWriter writer;
  writer.AddBinaryChunk(kChunkName, Build());
  return writer.Write();
}

OnlineMissionParamBuilder OnlineMissionParamBuilder::Synthetic() {
  OnlineMissionParamBuilder b;
  for (int32_t campaign = 0; campaign < 12; ++campaign) {
    for (int32_t slot = 0; slot < 5; ++slot) {
      OnlineMissionRow r;
      r.campaign = campaign;
      r.slot = slot;
      r.id = campaign * 5 + slot;
      r.textId = MissionNumbered("online_mission_txt_%03d", r.id);
      r.gold = 300 * (slot + 1) * (slot + 1);
      if (const EventMission* e = FindEventMission(r.id)) {
        r.eventText = e->eventText;
        r.fighterCode = e->fighterCode;
        r.target = e->target;
      } else {
        switch (slot) {
          case 0: break;                                     // play one match
          case 1: r.condition = 1; break;                    // win one match
          case 2: r.fighterGroup = 1 + campaign % 2; break;  // play with a group's fighter
          case 3:                                            // win three ranked matches
            r.condition = 1;
            r.modes = 7;
            r.target = 3;
            break;
          default:  // win twice with the game's first fighter
            r.condition = 1;
            r.fighterCode = "1qel";
            r.target = 2;
            break;
        }
      }
      if (slot == 0) {
        r.rewardKind = 3;
        r.rewardName = RewardCardName(campaign);
      }
      b.Add(r);
    }
  }
  return b;
}

const std::vector<OnlineMissionText>& OnlineMissionTexts() {
  static const std::vector<OnlineMissionText> texts = [] {
    std::vector<OnlineMissionText> t;
    for (int32_t id = 0; id < 60; ++id) {
      const int32_t slot = id % 5;
      OnlineMissionText m;
      m.id = MissionNumbered("online_mission_txt_%03d", id);
      if (const EventMission* e = FindEventMission(id)) {
        m.english = e->english;
        m.japanese = e->japanese;
      } else if (slot == 0) {
        m.english = "Play an online match.";
        m.japanese = "オンライン対戦をしよう";
      } else if (slot == 1) {
        m.english = "Win an online match.";
        m.japanese = "オンライン対戦で勝とう";
      } else if (slot == 2) {
        m.english = MissionNumbered("Play a match with a fighter of group %d.", 1 + (id / 5) % 2);
        m.japanese = MissionNumbered("グループ%dのキャラで対戦しよう", 1 + (id / 5) % 2);
      } else if (slot == 3) {
        m.english = "Win three ranked matches.";
        m.japanese = "ランクマッチで3回勝とう";
      } else {
        m.english = "Win twice with 1QEL.";
        m.japanese = "1QELで2回勝とう";
      }
      t.push_back(m);
    }
    for (int32_t n = 1; n <= 11; ++n)
      t.push_back({MissionNumbered("online_mission_Campaign%03d", n), MissionNumbered("Campaign %d", n),
                   MissionNumbered("キャンペーン%d", n)});
    const OnlineMissionText fixed[] = {
        {"online_mission_000", "Period", "期間"},
        {"online_mission_sys_001", "to <string />", "<string />まで"},
        {"online_mission_sys_005", "<string />", "<string />"},
        {"online_mission_sys_006", "Mission cleared", "ミッションクリア"},
        {"online_mission_sys_007", "<string />", "<string />"},
        {"online_mission_sys_014", "Clear all five missions to get:\n", "5つのミッションをクリアで入手:\n"},
        {"online_mission_sys_015", "<string 1 />/<string 2 />/<string 3 />",
         "<string 1 />年<string 2 />月<string 3 />日"},
        {"online_mission_sys_016", "All missions of the campaign cleared!", "キャンペーンのミッションをすべてクリア！"},
        {"online_mission_sys_017", "Gold", "ゴールド"},
        {"online_mission_sys_018", "The campaign's reward has arrived.", "キャンペーンの報酬が届きました。"},
        {"online_mission_sys_020", "Campaign reward", "キャンペーン報酬"},
        {"online_mission_sys_022", "This week", "今週"},
        {"online_mission_sys_023", "Next week", "来週"},
    };
    for (const OnlineMissionText& f : fixed) t.push_back(f);
    return t;
  }();
  return texts;
}

}  // namespace testsupport
