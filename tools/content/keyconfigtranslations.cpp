#include "optionkeyconfigbuilder.h"

namespace testsupport {

namespace {

// The button settings' texts: English, Japanese (null: the table's own),
// French, Spanish, German, Italian, Korean, Traditional and Simplified
// Chinese.
const TextTranslation kKeyConfigRows[] = {
    // What each menu button does.
    {"Confirm", nullptr, "Valider", "Confirmar", "Bestätigen", "Conferma", "결정", "確定", "确定"},
    {"Back", nullptr, "Retour", "Volver", "Zurück", "Indietro", "돌아가기", "返回", "返回"},
    {"Details", nullptr, "Détails", "Detalles", "Details", "Dettagli", "상세", "詳細", "详细"},
    {"Change display", nullptr, "Changer l'affichage", "Cambiar vista", "Anzeige wechseln", "Cambia visualizzazione",
     "표시 전환", "切換顯示", "切换显示"},
    {"Previous page", nullptr, "Page précédente", "Página anterior", "Vorherige Seite", "Pagina precedente",
     "이전 페이지", "上一頁", "上一页"},
    {"Next page", nullptr, "Page suivante", "Página siguiente", "Nächste Seite", "Pagina successiva", "다음 페이지",
     "下一頁", "下一页"},
    {"Previous group", nullptr, "Groupe précédent", "Grupo anterior", "Vorherige Gruppe", "Gruppo precedente",
     "이전 그룹", "上一組", "上一组"},
    {"Next group", nullptr, "Groupe suivant", "Grupo siguiente", "Nächste Gruppe", "Gruppo successivo", "다음 그룹",
     "下一組", "下一组"},
    {"Toggle view", nullptr, "Changer de vue", "Cambiar cámara", "Ansicht wechseln", "Cambia visuale", "시점 전환",
     "切換視角", "切换视角"},
    {"Open the menu", nullptr, "Ouvrir le menu", "Abrir el menú", "Menü öffnen", "Apri il menu", "메뉴 열기",
     "開啟選單", "打开菜单"},
    // The menu pages.
    {"Mode select", nullptr, "Choix du mode", "Selección de modo", "Modusauswahl", "Scelta modalità", "모드 선택",
     "模式選擇", "模式选择"},
    {"Character select", nullptr, "Choix du personnage", "Selección de personaje", "Charakterauswahl",
     "Scelta personaggio", "캐릭터 선택", "角色選擇", "角色选择"},
    {"Stage select", nullptr, "Choix de l'arène", "Selección de escenario", "Arenaauswahl", "Scelta arena",
     "스테이지 선택", "場景選擇", "场景选择"},
    {"Results", nullptr, "Résultats", "Resultados", "Ergebnisse", "Risultati", "결과", "結算", "结算"},
    {"Main mode", nullptr, "Mode principal", "Modo principal", "Hauptmodus", "Modalità principale", "메인 모드",
     "主要模式", "主要模式"},
    {"Arcade", nullptr, "Arcade", "Arcade", "Arcade", "Arcade", "아케이드", "街機模式", "街机模式"},
    {"Versus", nullptr, "Versus", "Versus", "Versus", "Versus", "대전", "對戰", "对战"},
    {"Online", nullptr, "En ligne", "En línea", "Online", "Online", "온라인", "線上", "在线"},
    {"Practice", nullptr, "Entraînement", "Entrenamiento", "Training", "Allenamento", "트레이닝", "練習", "练习"},
    {"Command list", nullptr, "Liste des coups", "Lista de golpes", "Technikliste", "Lista mosse", "커맨드 리스트",
     "招式表", "招式表"},
    {"Customize", nullptr, "Personnaliser", "Personalizar", "Anpassen", "Personalizza", "커스터마이즈", "自訂",
     "自定义"},
    {"Shop and gallery", nullptr, "Boutique et galerie", "Tienda y galería", "Laden und Galerie", "Negozio e galleria",
     "상점·갤러리", "商店・藝廊", "商店・画廊"},
    {"Options", nullptr, "Options", "Opciones", "Optionen", "Opzioni", "옵션", "選項", "选项"},
    {"Title", nullptr, "Écran titre", "Título", "Titelbild", "Schermata iniziale", "타이틀", "標題", "标题"},
    // The battle keys and the window's fixed texts.
    {"Device", nullptr, "Périphérique", "Dispositivo", "Gerät", "Dispositivo", "디바이스", "裝置", "设备"},
    {"Pad", nullptr, "Manette", "Mando", "Gamepad", "Controller", "패드", "手把", "手柄"},
    {"Keyboard", nullptr, "Clavier", "Teclado", "Tastatur", "Tastiera", "키보드", "鍵盤", "键盘"},
    {"Up", nullptr, "Haut", "Arriba", "Oben", "Su", "위", "上", "上"},
    {"Down", nullptr, "Bas", "Abajo", "Unten", "Giù", "아래", "下", "下"},
    {"Left", nullptr, "Gauche", "Izquierda", "Links", "Sinistra", "왼쪽", "左", "左"},
    {"Right", nullptr, "Droite", "Derecha", "Rechts", "Destra", "오른쪽", "右", "右"},
    {"Light attack", nullptr, "Attaque légère", "Ataque ligero", "Leichter Angriff", "Attacco leggero", "약공격",
     "輕攻擊", "轻攻击"},
    {"Medium attack", nullptr, "Attaque moyenne", "Ataque medio", "Mittlerer Angriff", "Attacco medio", "중공격",
     "中攻擊", "中攻击"},
    {"Heavy attack", nullptr, "Attaque lourde", "Ataque fuerte", "Schwerer Angriff", "Attacco pesante", "강공격",
     "重攻擊", "重攻击"},
    {"Side step", nullptr, "Pas de côté", "Paso lateral", "Seitenschritt", "Passo laterale", "축 이동", "軸移動",
     "轴移动"},
    {"Style", nullptr, "Style de combat", "Estilo", "Kampfstil", "Stile", "스타일", "風格", "风格"},
    {"Support", nullptr, "Soutien", "Apoyo", "Unterstützung", "Supporto", "서포트", "支援", "支援"},
    {"Heart Heat Attack", nullptr, "Attaque cœur ardent", "Ataque de corazón ardiente", "Herzglut-Angriff",
     "Attacco cuore ardente", "하트 히트 어택", "心熱攻擊", "心热攻击"},
    {"Pursuit cancel", nullptr, "Annulation de poursuite", "Cancelación de persecución", "Verfolgungsabbruch",
     "Cancellazione d'inseguimento", "추격 캔슬", "追擊取消", "追击取消"},
    {"Taunt", nullptr, "Provocation", "Provocar", "Provokation", "Provocazione", "도발", "挑釁", "挑衅"},
    {"Pause menu", nullptr, "Menu de pause", "Menú de pausa", "Pausenmenü", "Menu di pausa", "일시 정지 메뉴",
     "暫停選單", "暂停菜单"},
    {"None", nullptr, "Aucun", "Ninguno", "Keine", "Nessuno", "없음", "無", "无"},
    {"Assign", nullptr, "Attribuer", "Asignar", "Zuweisen", "Assegna", "할당", "指派", "分配"},
    {"Press the confirm button on the device to use.", nullptr,
     "Appuyez sur le bouton de validation du périphérique à utiliser.",
     "Pulsa el botón de confirmar en el dispositivo que vas a usar.",
     "Drücke die Bestätigungstaste auf dem Gerät, das du nutzen willst.",
     "Premi il tasto di conferma sul dispositivo da usare.", "사용할 디바이스에서 결정 버튼을 누르십시오.",
     "請在要使用的裝置上按下確定鍵。", "请在要使用的设备上按下确定键。"},
    {"Press the key to assign.", nullptr, "Appuyez sur la touche à attribuer.", "Pulsa la tecla que quieres asignar.",
     "Drücke die Taste, die zugewiesen werden soll.", "Premi il tasto da assegnare.", "할당할 키를 누르십시오.",
     "請按下要指派的鍵。", "请按下要分配的键。"},
    {"Press the button to assign.", nullptr, "Appuyez sur le bouton à attribuer.",
     "Pulsa el botón que quieres asignar.", "Drücke die Taste, die zugewiesen werden soll.",
     "Premi il pulsante da assegnare.", "할당할 버튼을 누르십시오.", "請按下要指派的按鈕。", "请按下要分配的按钮。"},
    {"Battle keys", nullptr, "Touches de combat", "Controles de combate", "Kampftasten", "Tasti di combattimento",
     "배틀 키 설정", "戰鬥按鍵", "战斗按键"},
    {"Menu keys", nullptr, "Touches des menus", "Controles de menú", "Menütasten", "Tasti dei menu", "메뉴 키 설정",
     "選單按鍵", "菜单按键"},
    {"Set the keys each player uses in battle.", nullptr, "Règle les touches de chaque joueur en combat.",
     "Configura los controles de cada jugador en combate.", "Legt die Tasten jedes Spielers im Kampf fest.",
     "Imposta i tasti di ogni giocatore in combattimento.", "배틀에서 쓰는 각 플레이어의 키를 설정합니다.",
     "設定每位玩家在戰鬥中使用的按鍵。", "设置每位玩家在战斗中使用的按键。"},
    {"Set the keys each player uses in the menus.", nullptr, "Règle les touches de chaque joueur dans les menus.",
     "Configura los controles de cada jugador en los menús.", "Legt die Tasten jedes Spielers in den Menüs fest.",
     "Imposta i tasti di ogni giocatore nei menu.", "메뉴에서 쓰는 각 플레이어의 키를 설정합니다.",
     "設定每位玩家在選單中使用的按鍵。", "设置每位玩家在菜单中使用的按键。"},
    {"Not used here", nullptr, "Inutilisé ici", "Sin uso aquí", "Hier ohne Funktion", "Non usato qui",
     "이 페이지에서는 사용하지 않음", "此頁不使用", "此页不使用"},
};

}  // namespace

const std::vector<TextTranslation>& KeyConfigTranslations() {
  static const std::vector<TextTranslation> rows(std::begin(kKeyConfigRows), std::end(kKeyConfigRows));
  return rows;
}

}  // namespace testsupport
