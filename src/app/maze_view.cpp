#include "app/maze_view.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cstdint>
#include <cstring>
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
  return pen;
}

// White outlines: the pen for slanted edges, and half its width in the
// drawing scale for the edges that are filled as boxes.
struct Outline {
  QPen pen;
  QSizeF half;
};

Outline WhiteOutline(QSize size) {
  QPen pen = WhitePen(size);
  const double w = pen.widthF() / 2;
  return {pen, QSizeF(w * kViewScale / std::max(1, size.width()),
                      w * kViewScale / std::max(1, size.height()))};
}

// Qt strokes a long edge that runs straight up or across far slower than it
// fills a box of the same size, so such edges are filled as boxes as wide as
// the pen; only slanted edges are stroked.
void DrawOutline(QPainter& painter, const ViewQuad& quad, const Outline& outline) {
  painter.setPen(outline.pen);
  for (size_t k = 0; k < quad.size(); ++k) {
    const ViewPoint& a = quad[k];
    const ViewPoint& b = quad[(k + 1) % quad.size()];
    if (a.x == b.x || a.y == b.y) {
      const QPointF topLeft(std::min(a.x, b.x) - outline.half.width(),
                            std::min(a.y, b.y) - outline.half.height());
      const QPointF bottomRight(std::max(a.x, b.x) + outline.half.width(),
                                std::max(a.y, b.y) + outline.half.height());
      painter.fillRect(QRectF(topLeft, bottomRight), Qt::white);
    } else {
      painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }
  }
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

// A face's area in one colour. A far face (and its door) is an upright
// rectangle, which the painter fills far faster as a rectangle than as a
// polygon; the nearest one covers most of the view.
void FillFace(QPainter& painter, const ViewQuad& corners, int side, const QColor& colour) {
  if (side == kSideFar) {
    painter.fillRect(
        QRectF(QPointF(corners[0].x, corners[0].y), QPointF(corners[2].x, corners[2].y)), colour);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawPolygon(Polygon(corners));
}

// The same for a face that is filled straight after: only the parts of the
// box that the face leaves uncovered are erased, which paints the same view
// with half the pixels written. A far face covers its whole box; a side face
// leaves a triangle above and one below.
void EraseAroundFace(QPainter& painter, const ViewCellGeometry& c, int side) {
  if (side == kSideFar) return;
  const float farX = side == kSideRight ? c.farRightX : c.farLeftX;
  const float nearX = side == kSideRight ? c.nearRightX : c.nearLeftX;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  const QPointF above[] = {{farX, c.nearTopY}, {nearX, c.nearTopY}, {farX, c.farTopY}};
  const QPointF below[] = {{farX, c.farBottomY}, {nearX, c.nearBottomY}, {farX, c.nearBottomY}};
  painter.drawPolygon(above, 3);
  painter.drawPolygon(below, 3);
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

// The picture view's blits work on the pixels themselves. QPainter's raster
// operations would do the same arithmetic, but hand every large blit to a
// pool of threads, and on a busy machine the waiting for them made one view
// cost several milliseconds.

// Row pointers of an RGB32 image.
QRgb* Row(QImage& image, int y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }
const QRgb* Row(const QImage& image, int y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

void FillRect(QImage& dest, const QRect& rect, QRgb colour) {
  const QRect r = rect & dest.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    std::fill_n(Row(dest, y) + r.left(), r.width(), colour);
}

// The visible part of a blit of `source` (a rectangle of `picture`) to
// `at`: inside `clip` and inside the destination, with its source inside the
// picture (and, for a sprite, its mask below it too).
struct Span {
  QRect target;
  QPoint from;  // picture pixel of the target's top left
};
Span BlitSpan(const QImage& dest, const QRect& clip, QPoint at, const QImage& picture,
              const QRect& source, int extraHeight) {
  QRect target(at, source.size());
  target &= clip & dest.rect();
  // Keep the source (and the mask extraHeight below it) inside the picture.
  const QPoint offset = source.topLeft() - at;
  QRect readable(QPoint(0, 0), QSize(picture.width(), picture.height() - extraHeight));
  target &= readable.translated(-offset);
  return {target, target.topLeft() + offset};
}

void CopyRect(QImage& dest, const QRect& clip, QPoint at, const QImage& picture,
              const QRect& source) {
  const Span span = BlitSpan(dest, clip, at, picture, source, 0);
  for (int y = 0; y < span.target.height(); ++y) {
    std::copy_n(Row(picture, span.from.y() + y) + span.from.x(), span.target.width(),
                Row(dest, span.target.top() + y) + span.target.left());
  }
}

// A masked sprite: the mask (black where the face is, white around it) lies
// one image height below the image (black around the face). Each pixel is
// ANDed with the mask, which clears the face's place, then exclusive-ored
// with the image, which puts the face in and leaves the rest as it was. The
// alpha bytes go through the same operations and would come out 0 (all three
// are opaque), so they are set opaque again: a window whose surface keeps
// alpha would otherwise show the faces see-through.
// One row, four pixels at a time: the operations work bit by bit, so four
// pixels are one 128-bit number as good as four 32-bit ones.
void MaskRow(QRgb* d, const QRgb* m, const QRgb* i, int width) {
  using Pixels4 = uint32_t __attribute__((vector_size(16)));
  constexpr QRgb kOpaque = 0xFF000000u;
  const Pixels4 opaque = {kOpaque, kOpaque, kOpaque, kOpaque};
  int x = 0;
  for (; x + 3 < width; x += 4) {
    Pixels4 pixels, mask, image;
    std::memcpy(&pixels, d + x, sizeof pixels);
    std::memcpy(&mask, m + x, sizeof mask);
    std::memcpy(&image, i + x, sizeof image);
    pixels = ((pixels & mask) ^ image) | opaque;
    std::memcpy(d + x, &pixels, sizeof pixels);
  }
  for (; x < width; ++x) d[x] = ((d[x] & m[x]) ^ i[x]) | kOpaque;
}

void MaskedBlit(QImage& dest, const QRect& clip, QPoint at, const QImage& picture,
                const QRect& image) {
  const int maskOffset = image.height();
  const Span span = BlitSpan(dest, clip, at, picture, image, maskOffset);
  for (int y = 0; y < span.target.height(); ++y) {
    MaskRow(Row(dest, span.target.top() + y) + span.target.left(),
            Row(picture, span.from.y() + maskOffset + y) + span.from.x(),
            Row(picture, span.from.y() + y) + span.from.x(), span.target.width());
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

// Both line-drawn styles clear the view, say so when the party's own square is
// dark, and otherwise visit the faces in painting order; the style draws each.
template <class DrawFace>
void MazeView::ForEachLineFace(QPainter& painter, QSize size, const ViewCells& view,
                               DrawFace&& drawFace) {
  painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
  if (view[kOwnCell].Dark()) {
    DrawDarkness(painter, size);
    return;
  }
  UseViewScale(painter, size);
  const Outline outline = WhiteOutline(size);
  for (const ViewFace& face : ViewFaceOrder()) {
    const ViewCell& cell = view[face.cell];
    const FaceLook look = LookOf(cell, face.side);
    if (look == FaceLook::kNone) continue;
    drawFace(geometry_.Cell(face.cell), face.side, cell.Dark(), look, outline);
  }
}

void MazeView::DrawViewFaces(QPainter& painter, QSize size, const ViewCells& view) {
  ForEachLineFace(
      painter, size, view,
      [&](const ViewCellGeometry& g, int side, bool dark, FaceLook look, const Outline& outline) {
        // A dark square's faces stay erased.
        if (dark) {
          EraseFace(painter, g, side);
          return;
        }
        EraseAroundFace(painter, g, side);
        const int grey = kRowGrey[static_cast<size_t>(g.row)];
        const ViewQuad corners = FaceCorners(g, side);
        FillFace(painter, corners, side, QColor(grey, grey, grey));  // the outline comes after
        DrawOutline(painter, corners, outline);
        if (look == FaceLook::kDoor) {
          const ViewQuad door = DoorCorners(g, side);
          FillFace(painter, door, side, Qt::black);
          DrawOutline(painter, door, outline);
        }
      });
}

void MazeView::DrawViewWireframe(QPainter& painter, QSize size, const ViewCells& view) {
  ForEachLineFace(
      painter, size, view,
      [&](const ViewCellGeometry& g, int side, bool dark, FaceLook look, const Outline& outline) {
        EraseFace(painter, g, side);
        if (dark) return;
        DrawOutline(painter, FaceCorners(g, side), outline);
        if (look == FaceLook::kDoor) DrawOutline(painter, DoorCorners(g, side), outline);
      });
}

void MazeView::ComposePictures(const ViewCells& view) {
  // Only the middle of the composition is ever shown, so only it is composed.
  const QRect shown(kCompositionShownLeft, kCompositionShownLeft, kCompositionShownSize,
                    kCompositionShownSize);
  if (view[kOwnCell].Dark()) {
    FillRect(composition_, shown, qRgb(0, 0, 0));
    return;
  }
  // The backgrounds cover all but the band between ceiling and floor, beyond
  // the fourth square, which is cleared to black.
  CopyRect(composition_, shown, QPoint(0, 0), ceiling_,
           QRect(0, 0, kCompositionSize, kCeilingHeight));
  CopyRect(composition_, shown, QPoint(0, kFloorTop), floor_,
           QRect(0, 0, kCompositionSize, kFloorHeight));
  FillRect(composition_,
           QRect(0, kCeilingHeight, kCompositionSize, kFloorTop - kCeilingHeight) & shown,
           qRgb(0, 0, 0));
  for (const PictureFace& face : kPictureFaces) {
    const ViewCell& cell = view[face.cell];
    if (cell.Dark()) continue;
    const FaceLook look = LookOf(cell, face.side);
    if (look == FaceLook::kNone) continue;
    const QImage& picture = look == FaceLook::kDoor ? doorPictures_[static_cast<size_t>(face.slot)]
                                                    : wallPictures_[static_cast<size_t>(face.slot)];
    MaskedBlit(composition_, shown, QPoint(face.destX, face.destY), picture,
               QRect(face.sourceX, 0, face.width, face.height));
  }
}

void MazeView::DrawViewPictures(QPainter& painter, QSize size, const ViewCells& view) {
  ComposePictures(view);
  if (view[kOwnCell].Dark()) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    DrawDarkness(painter, size);
    return;
  }
  // One stretch straight onto the device. Unsmoothed: a smoothed stretch of
  // this size costs several times the whole composition.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(QPoint(0, 0), size), composition_,
                    QRect(kCompositionShownLeft, kCompositionShownLeft, kCompositionShownSize,
                          kCompositionShownSize));
}

}  // namespace qz
