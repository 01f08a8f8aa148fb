#include "app/monster_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/config.h"
#include "support/temp_folder.h"

namespace qz {
namespace {

using testing::TempFolder;

// Qt reads GIF but cannot write it, so the test writes its own: a 4-colour
// picture whose LZW stream sends a clear code before every pixel, which
// keeps every code 3 bits wide.
std::string Gif(int width, int height, const std::vector<uint8_t>& pixels,
                const std::vector<QRgb>& palette) {
  std::string out = "GIF89a";
  auto word = [&out](int v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  word(width);
  word(height);
  out += "\x81";  // a global palette of 4 entries
  out += std::string("\0\0", 2);
  for (QRgb c : palette) {
    out += static_cast<char>(qRed(c));
    out += static_cast<char>(qGreen(c));
    out += static_cast<char>(qBlue(c));
  }
  out += ",";
  word(0);
  word(0);
  word(width);
  word(height);
  out += std::string("\0", 1);
  out += "\x02";  // minimum code size

  std::string data;
  uint32_t bits = 0;
  int count = 0;
  auto code = [&](uint32_t c) {
    bits |= c << count;
    count += 3;
    while (count >= 8) {
      data += static_cast<char>(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  for (uint8_t p : pixels) {
    code(4);  // clear
    code(p);
  }
  code(5);  // end of information
  if (count > 0) data += static_cast<char>(bits & 0xFF);
  for (size_t i = 0; i < data.size(); i += 255) {
    const std::string block = data.substr(i, 255);
    out += static_cast<char>(block.size());
    out += block;
  }
  out += std::string("\0", 1);
  out += ";";
  return out;
}

// 40 x 30 pixels: the left half red, the right half blue.
QImage HalfAndHalf() {
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (int y = 0; y < 30; ++y) {
    for (int x = 20; x < 40; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  }
  return image;
}

class MonsterPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HalfAndHalf().save(QString::fromStdString((folder / "orc.jpg").string()), "JPEG"));
    ASSERT_TRUE(HalfAndHalf().save(QString::fromStdString((folder / "slime.bmp").string()), "BMP"));
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) pixels.push_back(x < 20 ? 1 : 2);
    }
    folder.Write("ghost.gif",
                 Gif(40, 30, pixels,
                     {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}));
    folder.Write("words.jpg", "not a picture");
    SetMonsterPicture(config, "オーク", (folder / "orc.jpg").string());
    SetMonsterPicture(config, "スライム", (folder / "slime.bmp").string());
    SetMonsterPicture(config, "ゴースト", (folder / "ghost.gif").string());
    SetMonsterPicture(config, "ドラゴン", (folder / "gone.jpg").string());
    SetMonsterPicture(config, "ゾンビ", "");
    SetMonsterPicture(config, "ミミック", (folder / "words.jpg").string());
  }

  TempFolder folder;
  Config config;
};

TEST_F(MonsterPictureTest, ShowsJpegBmpAndGif) {
  for (const char* name : {"オーク", "スライム", "ゴースト"}) {
    QLabel box;
    box.hide();
    ShowMonsterPicture(&box, name, config);
    ASSERT_FALSE(box.isHidden()) << name;
    const QImage shown = box.pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(40, 30)) << name;
    EXPECT_EQ(box.size(), QSize(40, 30)) << name;
    // JPEG is lossy: the colours only need to be near.
    const QColor left = shown.pixelColor(5, 15);
    const QColor right = shown.pixelColor(35, 15);
    EXPECT_GT(left.red(), 200) << name;
    EXPECT_LT(left.blue(), 60) << name;
    EXPECT_GT(right.blue(), 200) << name;
    EXPECT_LT(right.red(), 60) << name;
  }
}

TEST_F(MonsterPictureTest, HidesTheBoxWhenThereIsNoPicture) {
  // No key, an empty key, a file that is not there.
  for (const char* name : {"スケルトン", "ゾンビ", "ドラゴン"}) {
    QLabel box;
    ShowMonsterPicture(&box, "オーク", config);
    ASSERT_FALSE(box.isHidden());
    ShowMonsterPicture(&box, name, config);
    EXPECT_TRUE(box.isHidden()) << name;
  }
}

TEST_F(MonsterPictureTest, AFileThatIsNoPictureLeavesTheBoxAsItWas) {
  QLabel box;
  ShowMonsterPicture(&box, "スライム", config);
  ShowMonsterPicture(&box, "ミミック", config);
  EXPECT_FALSE(box.isHidden());
  EXPECT_EQ(box.pixmap().size(), QSize(40, 30));
}

TEST(CenterPictureTest, CentresAcrossAndAtSixTenthsDown) {
  QWidget window;
  window.resize(400, 300);
  QLabel box(&window);
  box.resize(40, 30);
  CenterPicture(&window, &box);
  EXPECT_EQ(box.pos(), QPoint(180, 180 - 15));

  // A picture taller than the window's lower part goes above it, not clamped.
  box.resize(100, 400);
  CenterPicture(&window, &box);
  EXPECT_EQ(box.pos(), QPoint(150, 180 - 200));

  // The box inside a panel of the window is placed in the window's terms.
  QWidget panel(&window);
  panel.setGeometry(50, 20, 300, 260);
  QLabel inPanel(&panel);
  inPanel.resize(40, 30);
  CenterPicture(&window, &inPanel);
  EXPECT_EQ(inPanel.pos(), QPoint(180 - 50, 165 - 20));
}

}  // namespace
}  // namespace qz
