#pragma once
// The first-person view of the maze: what the party sees from its square,
// drawn in the style the player chose (ViewMode): a white wireframe, flat grey
// faces, or a picture composed from the wall, door and background pictures.
// The wireframe and grey views are painted straight into the widget in the
// 220 x 220 drawing scale, each face's area erased before it is painted, far
// to near. The picture view is composed off-screen in a 640 x 640 picture
// (only its middle 480 x 480, the part that shows, is filled) and stretched
// onto the widget in one copy, so a half-built view never shows.

#include <QImage>
#include <QWidget>
#include <array>
#include <filesystem>

#include "dungeon/view_geometry.h"

namespace qz {

struct Game;
class Ui;

// Shown when the pictures of the picture view cannot be loaded.
inline constexpr const char* kViewPicturesFailedMessage =
    "ダンジョン画像ファイルの読み込みでエラーがでました\n"
    "ダンジョンはテクスチャ表示することが出来ません";

class MazeView : public QWidget {
  Q_OBJECT
 public:
  explicit MazeView(Game& game, QWidget* parent = nullptr);

  // Loads w0..w4.jpg (walls), d0..d4.jpg (doors), b1.jpg (ceiling) and b2.jpg
  // (floor) from the folder. A picture that is missing, unreadable or too
  // small for its faces tells the player so, and the grey view stands in for
  // the picture view until the program ends. True when all were loaded.
  bool LoadViewPictures(const std::filesystem::path& folder, Ui& ui);
  bool pictureViewFailed() const { return pictureViewFailed_; }
  bool picturesLoaded() const { return picturesLoaded_; }

  // Paints the view of the game's present state onto a device of this size
  // (the widget, or an image in the tests and benchmarks).
  void Paint(QPainter& painter, QSize size);
  // The picture view's off-screen composition as last composed.
  const QImage& composition() const { return composition_; }

 public slots:
  // Redraws the view at once; the game logic calls it after every step, turn,
  // level change and teleport.
  void DrawView();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Which renderer a ViewMode asks for.
  enum class Style { kNone, kWireframe, kFaces, kPictures };
  Style StyleToDraw() const;

  template <class DrawFace>
  void ForEachLineFace(QPainter& painter, QSize size, const ViewCells& view, DrawFace&& drawFace);
  void DrawViewWireframe(QPainter& painter, QSize size, const ViewCells& view);
  void DrawViewFaces(QPainter& painter, QSize size, const ViewCells& view);
  void DrawViewPictures(QPainter& painter, QSize size, const ViewCells& view);
  void ComposePictures(const ViewCells& view);
  void DrawDarkness(QPainter& painter, QSize size);

  Game& game_;
  ViewGeometry geometry_;
  std::array<QImage, kPictureSlots> wallPictures_;
  std::array<QImage, kPictureSlots> doorPictures_;
  QImage ceiling_;
  QImage floor_;
  bool picturesLoaded_ = false;
  bool pictureViewFailed_ = false;
  QImage composition_;
};

}  // namespace qz
