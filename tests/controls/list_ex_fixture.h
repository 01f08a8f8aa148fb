#pragma once
// The list every ListEx test starts from, and a recorder of its signals.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

#include "controls/list_ex.h"

namespace qz::test {

using Events = std::vector<std::string>;

// Every signal of a list in the order raised; Click and Enter note the current
// line at that moment.
class ListRecorder : public QObject {
 public:
  explicit ListRecorder(ListEx& list) {
    connect(&list, &ListEx::Enter, this, [this, &list] { Add("Enter@", list.ListIndex()); });
    connect(&list, &ListEx::Click, this, [this, &list] { Add("Click@", list.ListIndex()); });
    connect(&list, &ListEx::DblClick, this, [this] { events.push_back("DblClick"); });
    connect(&list, &ListEx::KeyDown, this,
            [this](int& code, Qt::KeyboardModifiers) { Add("KeyDown ", code); });
    connect(&list, &ListEx::KeyPress, this, [this](int ascii) { Add("KeyPress ", ascii); });
    connect(&list, &ListEx::KeyUp, this,
            [this](int code, Qt::KeyboardModifiers) { Add("KeyUp ", code); });
    connect(&list, &ListEx::MouseDown, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, int, int y) { Add("MouseDown y", y); });
    connect(
        &list, &ListEx::MouseUp, this,
        [this](Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { events.push_back("MouseUp"); });
  }
  Events events;

 private:
  void Add(const char* name, int value) { events.push_back(name + std::to_string(value)); }
};

inline QStringList Lines(int count) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << QStringLiteral("%1)行%2").arg(QChar('A' + i)).arg(i);
  return lines;
}

inline std::vector<QString> Contents(const ListEx& list) {
  std::vector<QString> lines;
  for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
  return lines;
}

// A list with a known geometry: font height 16 + ListHeight 4 gives a row pitch
// of 20; without a caption the first row starts at 2, so 82 pixels show 4 rows.
class ListExTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QApplication::setFont(QFont("IPAGothic", 12)); }

  ListExTest() {
    QFont font("IPAGothic");
    font.setPixelSize(16);
    list.setFont(font);
    list.SetListHeight(4);
    list.resize(200, 82);
  }

  void Fill(int count, int current) {
    list.AddItems(0, Lines(count));
    if (current != 0) list.SetListIndex(current);
  }

  ListEx list;
};

}  // namespace qz::test
