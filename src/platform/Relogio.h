#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// The one wall clock of the program: every stamp it prints or records reads it.
// A test can hold it at a fixed moment (Relogio::Fixo), so that two renderings, or
// a rendering and an expected text, carry the same stamp however slow the machine.
// The program never sets it. Elapsed time is measured with QElapsedTimer instead.
namespace Relogio {

QDateTime Agora();
QDate Hoje();
QTime HoraAgora();

// Holds the clock at `momento` while it lives; gives back the clock it found.
class Fixo {
public:
    explicit Fixo(const QDateTime& momento);
    ~Fixo();
    Fixo(const Fixo&) = delete;
    Fixo& operator=(const Fixo&) = delete;

private:
    qint64 anterior_;
};

}  // namespace Relogio
