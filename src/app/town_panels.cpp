#include "app/town_panels.h"

#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/menu_style.h"
#include "controls/key_codes.h"
#include "controls/list_ex.h"
#include "core/ui.h"

namespace qz {

static ListEx* MenuOn(QWidget* panel, const QString& caption, const QStringList& lines) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* list = new ListEx(panel);
  StyleMenu(list);
  list->SetCaption(caption);
  list->AddItems(0, lines);
  list->SetListIndex(0);
  layout->addWidget(list);
  panel->setFocusProxy(list);
  return list;
}

// Enter or a click chooses the current line; Esc and Backspace choose the
// last line (leaving the place).
static void WireMenu(ListEx* list, std::function<void(int)> choose) {
  QObject::connect(list, &ListEx::Enter, list, [list, choose] { choose(list->ListIndex()); });
  QObject::connect(list, &ListEx::KeyDown, list, [list, choose](int& key, Qt::KeyboardModifiers) {
    if (key == kKeyEscape || key == kKeyBack) {
      list->SetListIndex(list->ListCount() - 1);
      key = 0;
      choose(list->ListCount() - 1);
    }
  });
  QObject::connect(list, &ListEx::MouseDown, list,
                   [list, choose](Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
                     if (list->ListIndex() >= 0) choose(list->ListIndex());
                   });
}

TownPanels::TownPanels(MainWindow* main, Ui& ui, Actions actions)
    : QObject(main), main_(main), ui_(ui), actions_(std::move(actions)) {
  lstVarnholm_ = MenuOn(main->PlacePanel(Place::kCastle), "城下町",
                        {"G)ギ ル タ ブ リ ル の 酒 場", "T)テ ィ ア マ ト の 宿 屋",
                         "M)マ ル ド ゥ ー ク 商 店", "A)ア プ ス ー 寺 院 ",
                         "B)バ ビ ロ ン 星 占 所", "E)町 外 れ"});
  lstVarnholm_->setObjectName("lstVarnholm");
  lstEdge_ = MenuOn(main->PlacePanel(Place::kEdgeOfTown), "町外れ",
                    {"T)訓 練 場", "O)冒 険 の 再 開", "D)バ ベ ル の 塔 へ", "F)設 定",
                     "E)ゲ ー ム の 終 了 ", "C)城 へ 戻 る"});
  lstEdge_->setObjectName("lstEdge");
  WireMenu(lstVarnholm_, [this](int i) { ChooseCastle(i); });
  WireMenu(lstEdge_, [this](int i) { ChooseEdge(i); });
}

void TownPanels::NotOpenYet() { ui_.ShowMessage("ここはまだ開いていません。"); }

void TownPanels::ShowCastle() {
  main_->ShowPlace(Place::kCastle);
  lstVarnholm_->SetListIndex(0);
  lstVarnholm_->setFocus();
}

void TownPanels::ShowEdgeOfTown() {
  main_->ShowPlace(Place::kEdgeOfTown);
  lstEdge_->SetListIndex(0);
  lstEdge_->setFocus();
}

void TownPanels::ChooseCastle(int index) {
  if (index == 5) {
    actions_.playScene(3);
    ShowEdgeOfTown();
    return;
  }
  if (index >= 0) NotOpenYet();
}

void TownPanels::ChooseEdge(int index) {
  switch (index) {
    case 3:
      actions_.openConfig();
      break;
    case 4:
      actions_.quit();
      break;
    case 5:
      actions_.playScene(2);
      ShowCastle();
      break;
    default:
      if (index >= 0) NotOpenYet();
  }
}

}  // namespace qz
