#include "app/maze_view.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <string>

#include "app/fonts.h"
#include "core/config.h"
#include "core/game.h"
#include "core/ui.h"

namespace qz {

namespace {

constexpr const char* kDarknessText = "≪まっくらやみだ≫";

QPolygonF Polygon(const ViewQuad& quad) {
  QPolygonF polygon;
  for (const ViewPoint& p : quad) polygon << QPointF(p.x, p.y);
  return polygon;
}

// Lines stay one pixel wide at the smallest window and grow with it, so the
// wireframe does not thin out to a hairline on a large screen.
QPen WhitePen(QSize size) {
  QPen pen(Qt::white);
  pen.setCosmetic(true);
  pen.setWidthF(std::max(1.0, std::min(size.width(), size.height()) / 440.0));
  pen.setJoinStyle(Qt::MiterJoin);
  return pen;
}

// The painter draws in the 220 x 220 scale, stretched over the whole device.
// Faces are not smoothed: their edges take whole pixels, so an erased box
// leaves no faint seam of what lay behind it, and the view is drawn several
// times faster than with smoothing.
void UseViewScale(QPainter& painter, QSize size) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setViewport(0, 0, size.width(), size.height());
  painter.setWindow(0, 0, kViewScale, kViewScale);
}

// Erases what lies behind a face before it is painted.
void EraseFace(QPainter& painter, const ViewCellGeometry& cell, int side) {
  const auto box = FaceEraseBox(cell, side);
  painter.fillRect(QRectF(QPointF(box[0].x, box[0].y), QPointF(box[1].x, box[1].y)).normalized(),
                   Qt::black);
}

// JPEG keeps a mask only nearly black and white, and a grey mask pixel ANDed
// into the composition leaves bit noise along every edge of a face. So the
// masks are made pure again on loading, and the image is made black wherever
// its mask keeps what lies behind, which the exclusive or then leaves alone.
void CleanSprites(QImage& picture, int faceHeight) {
  const int width = picture.width();
  for (int y = 0; y < faceHeight; ++y) {
    auto* image = reinterpret_cast<QRgb*>(picture.scanLine(y));
    auto* mask = reinterpret_cast<QRgb*>(picture.scanLine(y + faceHeight));
    for (int x = 0; x < width; ++x) {
      const bool keepsBehind = qGray(mask[x]) >= 128;
      mask[x] = keepsBehind ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
      if (keepsBehind) image[x] = qRgb(0, 0, 0);
    }
  }
}

}  // namespace

MazeView::MazeView(Game& game, QWidget* parent)
    : QWidget(parent),
      game_(game),
      geometry_(InitViewGeometry()),
      composition_(kCompositionSize, kCompositionSize, QImage::Format_RGB32) {
  setObjectName("mazeView");
  // Every paint covers the whole widget.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  composition_.fill(Qt::black);
}

bool MazeView::LoadViewPictures(const std::filesystem::path& folder, Ui& ui) {
  auto load = [&folder](const std::string& name, int width, int height, QImage& into) {
    QImage picture;
    const QString path = QString::fromStdString((folder / name).string());
    if (!picture.load(path) || picture.width() < width || picture.height() < height) return false;
    into = picture.convertToFormat(QImage::Format_RGB32);
    return true;
  };
  bool loaded = true;
  for (int n = 0; loaded && n < kPictureSlots; ++n) {
    const PictureSize size = PictureSlotSize(n);
    loaded = load("w" + std::to_string(n) + ".jpg", size.width, size.height, wallPictures_[n]) &&
             load("d" + std::to_string(n) + ".jpg", size.width, size.height, doorPictures_[n]);
    if (loaded) {
      CleanSprites(wallPictures_[n], size.height / 2);
      CleanSprites(doorPictures_[n], size.height / 2);
    }
  }
  loaded = loaded && load("b1.jpg", kCompositionSize, kCeilingHeight, ceiling_) &&
           load("b2.jpg", kCompositionSize, kFloorHeight, floor_);
  picturesLoaded_ = loaded;
  if (!loaded) {
    wallPictures_ = {};
    doorPictures_ = {};
    ceiling_ = floor_ = QImage();
    pictureViewFailed_ = true;
    ui.ShowMessage(kViewPicturesFailedMessage);
  }
  return loaded;
}

MazeView::Style MazeView::StyleToDraw() const {
  switch (game_.Settings.ViewMode) {
    case kViewLines:
      return Style::kWireframe;
    case kViewSurfaces:
      return Style::kFaces;
    case kViewTextures:
      // Without its pictures the picture view falls back to the grey one.
      return picturesLoaded_ && !pictureViewFailed_ ? Style::kPictures : Style::kFaces;
    default:
      return Style::kNone;
  }
}

void MazeView::DrawView() { repaint(); }

void MazeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, size());
}

void MazeView::Paint(QPainter& painter, QSize size) {
  painter.save();
  const Style style = StyleToDraw();
  if (style == Style::kNone) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
  } else {
    const ViewCells view = FillViewCells(game_, geometry_);
    if (style == Style::kWireframe) DrawViewWireframe(painter, size, view);
    if (style == Style::kFaces) DrawViewFaces(painter, size, view);
    if (style == Style::kPictures) DrawViewPictures(painter, size, view);
  }
  painter.restore();
}

void MazeView::DrawDarkness(QPainter& painter, QSize size) {
  // The text keeps its proportions whatever the window's shape, so it is set
  // in device pixels, sized by the shorter side.
  painter.save();
  painter.resetTransform();
  painter.setViewport(0, 0, size.width(), size.height());
  painter.setWindow(0, 0, size.width(), size.height());
  QFont font = GothicFont(10);
  font.setPixelSize(std::max(8, std::min(size.width(), size.height()) * 10 / kViewScale));
  painter.setFont(font);
  painter.setPen(Qt::white);
  const QFontMetricsF metrics(font);
  const QString text = QString::fromUtf8(kDarknessText);
  const double x = (size.width() - metrics.horizontalAdvance(text)) / 2;
  const double top = size.height() / 2.0 - 2 * metrics.height();
  painter.drawText(QPointF(x, top + metrics.ascent()), text);
  painter.restore();
}

void MazeView::DrawViewFaces(QPainter& painter, QSize size, const ViewCells& view) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
  if (view[kOwnCell].Dark()) {
    DrawDarkness(painter, size);
    return;
  }
  UseViewScale(painter, size);
  painter.setPen(WhitePen(size));
  for (const ViewFace& face : ViewFaceOrder()) {
    const ViewCell& cell = view[face.cell];
    const FaceLook look = LookOf(cell, face.side);
    if (look == FaceLook::kNone) continue;
    const ViewCellGeometry& g = geometry_.Cell(face.cell);
    EraseFace(painter, g, face.side);
    // A dark square's faces stay erased.
    if (cell.Dark()) continue;
    const int grey = kRowGrey[static_cast<size_t>(g.row)];
    painter.setBrush(QColor(grey, grey, grey));
    painter.drawPolygon(Polygon(FaceCorners(g, face.side)));
    if (look == FaceLook::kDoor) {
      painter.setBrush(Qt::black);
      painter.drawPolygon(Polygon(DoorCorners(g, face.side)));
    }
  }
}

void MazeView::DrawViewWireframe(QPainter& painter, QSize size, const ViewCells& view) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
  if (view[kOwnCell].Dark()) {
    DrawDarkness(painter, size);
    return;
  }
  UseViewScale(painter, size);
  painter.setPen(WhitePen(size));
  painter.setBrush(Qt::NoBrush);
  for (const ViewFace& face : ViewFaceOrder()) {
    const ViewCell& cell = view[face.cell];
    const FaceLook look = LookOf(cell, face.side);
    if (look == FaceLook::kNone) continue;
    const ViewCellGeometry& g = geometry_.Cell(face.cell);
    EraseFace(painter, g, face.side);
    if (cell.Dark()) continue;
    painter.drawPolygon(Polygon(FaceCorners(g, face.side)));
    if (look == FaceLook::kDoor) painter.drawPolygon(Polygon(DoorCorners(g, face.side)));
  }
}

void MazeView::ComposePictures(const ViewCells& view) {
  // Only the middle of the composition is ever shown, so only it is composed.
  const QRect shown(kCompositionShownLeft, kCompositionShownLeft, kCompositionShownSize,
                    kCompositionShownSize);
  QPainter painter(&composition_);
  painter.setClipRect(shown);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(shown, Qt::black);
  if (view[kOwnCell].Dark()) return;
  // The blits are one to one; smoothing would blend mask edges into garbage.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The band between ceiling and floor, beyond the fourth square, stays black.
  painter.drawImage(QPoint(0, 0), ceiling_, QRect(0, 0, kCompositionSize, kCeilingHeight));
  painter.drawImage(QPoint(0, kFloorTop), floor_, QRect(0, 0, kCompositionSize, kFloorHeight));
  for (const PictureFace& face : kPictureFaces) {
    const ViewCell& cell = view[face.cell];
    if (cell.Dark()) continue;
    const FaceLook look = LookOf(cell, face.side);
    if (look == FaceLook::kNone) continue;
    const QImage& picture = look == FaceLook::kDoor ? doorPictures_[static_cast<size_t>(face.slot)]
                                                    : wallPictures_[static_cast<size_t>(face.slot)];
    const QPoint at(face.destX, face.destY);
    // A masked sprite: the mask (black where the face is) clears its place,
    // then the image (black around the face) is put in with exclusive or.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(at, picture, QRect(face.sourceX, face.height, face.width, face.height));
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(at, picture, QRect(face.sourceX, 0, face.width, face.height));
  }
}

void MazeView::DrawViewPictures(QPainter& painter, QSize size, const ViewCells& view) {
  ComposePictures(view);
  if (view[kOwnCell].Dark()) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    DrawDarkness(painter, size);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform, qEnvironmentVariableIsEmpty("NOSMOOTH"));
  painter.drawImage(QRect(QPoint(0, 0), size), composition_,
                    QRect(kCompositionShownLeft, kCompositionShownLeft, kCompositionShownSize,
                          kCompositionShownSize));
}

}  // namespace qz
