#include "platform/Relogio.h"

#include <atomic>
#include <limits>

namespace Relogio {
namespace {

// The fixed moment in milliseconds since the epoch, or kLivre for the wall clock.
// Atomic: threads that stamp rows may read it while a test's guard ends.
constexpr qint64 kLivre = std::numeric_limits<qint64>::min();
std::atomic<qint64> fixo{kLivre};

}  // namespace

QDateTime Agora()
{
    const qint64 ms = fixo.load();
    return ms == kLivre ? QDateTime::currentDateTime() : QDateTime::fromMSecsSinceEpoch(ms);
}

QDate Hoje() { return Agora().date(); }

QTime HoraAgora() { return Agora().time(); }

Fixo::Fixo(const QDateTime& momento) : anterior_(fixo.exchange(momento.toMSecsSinceEpoch())) {}

Fixo::~Fixo() { fixo.store(anterior_); }

}  // namespace Relogio
