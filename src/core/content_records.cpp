#include "core/content_records.h"

#include "core/binary_io.h"

namespace qz {

template <class Io, class R>
static void VisitSpell(Io& io, R& r) {
  io.I16s(r.Head);
  io.Text(r.Name);
  io.I16s(r.Tail);
}

template <class Io, class R>
static void VisitTrap(Io& io, R& r) {
  io.I16s(r.Values);
  io.Text(r.Name1);
  io.Text(r.Name);
}

template <class Io, class R>
static void VisitWares(Io& io, R& r) {
  io.I16s(r.Values);
}

template <class Io, class R>
static void VisitSkill(Io& io, R& r) {
  io.I16(r.Value);
  io.Text(r.Name);
  io.Block(r.Data);
}

#define QZ_RECORD_CODEC(Record, Visit)       \
  void Write##Record(ByteWriter& out, const Record##Record& r) { \
    FieldWriter w{out};                      \
    Visit(w, r);                             \
  }                                          \
  void Read##Record(ByteReader& in, Record##Record& r) { \
    FieldReader rd{in};                      \
    Visit(rd, r);                            \
  }

QZ_RECORD_CODEC(Spell, VisitSpell)
QZ_RECORD_CODEC(Trap, VisitTrap)
QZ_RECORD_CODEC(Wares, VisitWares)
QZ_RECORD_CODEC(Skill, VisitSkill)

#undef QZ_RECORD_CODEC

}  // namespace qz
