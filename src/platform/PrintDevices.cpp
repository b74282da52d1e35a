#include "platform/PrintDevices.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>

#include <algorithm>
#include <optional>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#if __has_include(<cups/cups.h>)
#include <cups/cups.h>
#define KESTROM_HAVE_CUPS 1
#endif

namespace PrintDevices {

namespace {

int g_writeTimeoutMs = 10000;
QString g_currentPrinter;

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Messages for the cashier: what happened, then what to check.
const char* const kRefused = "A porta de impressora \"%1\" não é permitida.\n"
                             "Use LPT1 a LPT9, COM1 a COM99, USB001 a USB999 ou um nome de arquivo "
                             "(gravado na pasta spool).";
const char* const kNoPort = "Nenhuma porta de impressora foi informada.";
const char* const kNotFound = "A impressora da porta %1 não foi encontrada.\n"
                              "Verifique se ela está ligada e conectada.";
const char* const kCannotOpen = "Não foi possível usar a impressora da porta %1 (%2).\n"
                                "Verifique se ela está ligada e conectada.";
const char* const kBusy = "A impressora da porta %1 está em uso por outro programa.\n"
                          "Tente de novo em instantes.";
const char* const kWriteFailed = "A impressão na porta %1 não foi concluída (%2).\n"
                                 "Verifique se a impressora está ligada, com papel e conectada.";
const char* const kNoAnswer = "A impressora da porta %1 não respondeu.\n"
                              "Verifique se ela está ligada, com papel e conectada.";
const char* const kPrinterFailed = "A impressora \"%1\" não aceitou a impressão (%2).\n"
                                   "Verifique se ela está ligada e conectada.";
const char* const kNoPrinter = "Nenhuma impressora está instalada neste computador.";

QString Msg(const char* text, const QString& a = {}, const QString& b = {})
{
    QString m = QString::fromUtf8(text);
    if (m.contains(QLatin1String("%2")))
        return m.arg(a, b);
    return m.contains(QLatin1String("%1")) ? m.arg(a) : m;
}

QString Refusal(const QString& name)
{
    return name.trimmed().isEmpty() ? Msg(kNoPort) : Msg(kRefused, name.trimmed());
}

// The device files a printer port may reach.
bool IsPrinterDevice(const QString& path)
{
    static const QRegularExpression re(
        QStringLiteral("^/dev/(usb/lp[0-9]+|lp[0-9]+|ttyS[0-9]+|ttyUSB[0-9]+|ttyACM[0-9]+)$"));
    return re.match(path).hasMatch();
}

// A file name of the spool folder, or empty when it would leave it.
QString SpoolPath(const QString& name)
{
    QString p = name.trimmed();
    p.replace('\\', '/');
    if (p.size() >= 2 && p[1] == ':')
        p = p.mid(2);
    if (p.startsWith('/')) {
        static const QString kestromSpool = QStringLiteral("/kestrom/spool/");
        if (!p.startsWith(kestromSpool, Qt::CaseInsensitive))
            return {};
        p = p.mid(kestromSpool.size());
    } else if (p.startsWith(QStringLiteral("spool/"), Qt::CaseInsensitive)) {
        p = p.mid(6);
    }
    if (p.isEmpty() || p.endsWith('/') || p.split('/').contains(QStringLiteral("..")))
        return {};
    const QString folder = SpoolFolder();
    const QString file = QDir::cleanPath(folder + '/' + p);
    return Paths::IsInside(file, folder) && file != folder ? file : QString();
}

// The built-in entries: port name -> device files in the order they are tried.
QStringList BuiltIn(const QString& key)
{
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9])$"));
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]?)$"));
    static const QRegularExpression usb(QStringLiteral("^USB([0-9]{3})$"));
    if (key == QLatin1String("PRN"))
        return BuiltIn(QStringLiteral("LPT1"));
    if (auto m = lpt.match(key); m.hasMatch()) {
        const int n = m.captured(1).toInt() - 1;
        return {QStringLiteral("/dev/usb/lp%1").arg(n), QStringLiteral("/dev/lp%1").arg(n)};
    }
    if (auto m = com.match(key); m.hasMatch()) {
        const int n = m.captured(1).toInt() - 1;
        return {QStringLiteral("/dev/ttyS%1").arg(n), QStringLiteral("/dev/ttyUSB%1").arg(n)};
    }
    if (auto m = usb.match(key); m.hasMatch() && m.captured(1).toInt() >= 1)
        return {QStringLiteral("/dev/usb/lp%1").arg(m.captured(1).toInt() - 1)};
    return {};
}

QString Key(const QString& name)
{
    QString k = name.trimmed().toUpper();
    if (k.endsWith(':'))
        k.chop(1);
    return k;
}

// A target written in the mapping file or typed as the port name itself.
PortTarget Resolve(const QString& original, const QString& target)
{
    PortTarget t;
    const QString v = target.trimmed();
    if (v.startsWith(QStringLiteral("/dev/"))) {
        if (IsPrinterDevice(v)) {
            t.kind = PortTarget::Device;
            t.paths = {v};
            return t;
        }
    } else if (v.contains('.') || v.contains('/') || v.contains('\\')) {
        const QString file = SpoolPath(v);
        if (!file.isEmpty()) {
            t.kind = PortTarget::SpoolFile;
            t.paths = {file};
            return t;
        }
    }
    t.reason = Refusal(original);
    return t;
}

bool InList(const QStringList& names, const QString& name)
{
    for (const QString& n : names)
        if (Key(n) == Key(name))
            return true;
    return false;
}

}  // namespace

QString MappingFile() { return Paths::Root() + QStringLiteral("/dispositivos.ini"); }
QString SpoolFolder() { return Paths::Root() + QStringLiteral("/spool"); }

PortTarget MapPort(const QString& name)
{
    const QString key = Key(name);
    if (key.isEmpty())
        return PortTarget{PortTarget::Refused, {}, Refusal(name)};
    for (const QString& line : TextFile::ReadLines(MappingFile())) {
        const QString l = line.trimmed();
        if (l.isEmpty() || l.startsWith('#') || !l.contains('='))
            continue;
        if (Key(l.section('=', 0, 0)) == key)
            return Resolve(name, l.section('=', 1));
    }
    const QStringList devices = BuiltIn(key);
    if (!devices.isEmpty())
        return PortTarget{PortTarget::Device, devices, {}};
    return Resolve(name, name);
}

void SetWriteTimeout(int milliseconds) { g_writeTimeoutMs = milliseconds; }

std::unique_ptr<Port> Port::Open(const QString& name, QString* error)
{
    const PortTarget target = MapPort(name);
    if (target.kind == PortTarget::Refused) {
        *error = target.reason;
        return nullptr;
    }
    const QString shown = name.trimmed();
    std::unique_ptr<Port> port(new Port);
    port->name_ = shown;
    if (PrintCapture* cap = PrintCapture::Active()) {
        if (InList(cap->failOpen, name)) {
            *error = Msg(kNotFound, shown);
            return nullptr;
        }
        port->path_ = target.paths.value(0);
        PrintJob job;
        job.kind = PrintJob::Port;
        job.target = shown;
        job.device = port->path_;
        port->capture_ = cap->Serial();
        port->job_ = cap->Record(job);
        return port;
    }

    if (target.kind == PortTarget::SpoolFile) {
        const QString file = target.paths.first();
        const QString folder = QFileInfo(file).absolutePath();
        QDir().mkpath(folder);
        // The folder itself must not lead out of the spool through a link.
        if (!Paths::IsInside(QFileInfo(folder).canonicalFilePath(), QFileInfo(SpoolFolder()).canonicalFilePath())) {
            *error = Refusal(name);
            return nullptr;
        }
        const int fd = ::open(QFile::encodeName(file).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0) {
            *error = Msg(kCannotOpen, shown, SystemError(errno));
            return nullptr;
        }
        port->fd_ = fd;
        port->path_ = file;
        return port;
    }

    // A missing device, or one whose printer is switched off or unplugged, is "not found".
    auto absent = [](int e) { return e == ENOENT || e == ENXIO || e == ENODEV || e == EIO; };
    int lastErr = ENOENT;
    for (const QString& path : target.paths) {
        // Devices are opened only when they exist: never create a file under /dev.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            if (!absent(errno) || absent(lastErr))
                lastErr = errno;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            *error = Msg(kBusy, shown);
            return nullptr;
        }
        // A serial line passes the bytes as they are (no LF -> CR LF, no flow rewriting).
        termios tio{};
        if (::tcgetattr(fd, &tio) == 0) {
            const speed_t in = cfgetispeed(&tio), out = cfgetospeed(&tio);
            cfmakeraw(&tio);
            cfsetispeed(&tio, in);
            cfsetospeed(&tio, out);
            ::tcsetattr(fd, TCSANOW, &tio);
        }
        port->fd_ = fd;
        port->path_ = path;
        return port;
    }
    if (absent(lastErr))
        *error = Msg(kNotFound, shown);
    else
        *error = lastErr == EBUSY ? Msg(kBusy, shown) : Msg(kCannotOpen, shown, SystemError(lastErr));
    return nullptr;
}

Port::~Port()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool Port::Write(const RawPrintout& printout, QString* error)
{
    const QByteArray& bytes = printout.Bytes();
    if (capture_) {
        PrintCapture* cap = PrintCapture::Active();
        if (!cap || cap->Serial() != capture_ || InList(cap->failWrite, name_)) {
            *error = Msg(kWriteFailed, name_, QStringLiteral("falha de escrita"));
            return false;
        }
        cap->Append(job_, bytes);
        return true;
    }
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    QElapsedTimer idle;
    idle.start();
    while (left > 0) {
        const ssize_t n = ::write(fd_, p, size_t(left));
        if (n > 0) {
            p += n;
            left -= n;
            idle.restart();
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            *error = Msg(kWriteFailed, name_, SystemError(errno));
            return false;
        }
        const qint64 wait = g_writeTimeoutMs - idle.elapsed();
        pollfd pfd{fd_, POLLOUT, 0};
        if (wait <= 0 || ::poll(&pfd, 1, int(qMin<qint64>(wait, 1000))) < 0) {
            if (wait <= 0 || errno != EINTR) {
                *error = Msg(kNoAnswer, name_);
                return false;
            }
        }
    }
    return true;
}

// ---- Text as printer bytes --------------------------------------------------

namespace {
bool IsControl(char16_t u) { return u < 0x20 || (u >= 0x7f && u <= 0x9f); }
bool IsBreak(char16_t u) { return u == u'\t' || u == u'\n' || u == u'\r' || u == 0x2028 || u == 0x2029; }

// A line of a printout has no breaks (they become blanks); a page document keeps
// its own (tabs, line and paragraph separators).
QString Cleaned(const QString& text, bool keepBreaks)
{
    auto changes = [keepBreaks](QChar c) { return IsBreak(c.unicode()) ? !keepBreaks : IsControl(c.unicode()); };
    if (std::none_of(text.begin(), text.end(), changes))
        return text;
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        if (!changes(c))
            r += c;
        else if (IsBreak(c.unicode()))
            r += u' ';
    }
    return r;
}
}  // namespace

QString PrintableText(const QString& text) { return Cleaned(text, false); }

QByteArray AnsiBytes(const QString& text)
{
    // Windows-1252 at 0x80-0x9F; 0 where the code page has no character.
    static const char16_t upper[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                       0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
    const QString printable = PrintableText(text);
    QByteArray out;
    out.reserve(printable.size());
    for (const QChar c : printable) {
        const char16_t u = c.unicode();
        if (u < 0x100) {
            out += char(u);
            continue;
        }
        char b = '?';
        for (int i = 0; i < 32; ++i)
            if (upper[i] == u) {
                b = char(0x80 + i);
                break;
            }
        out += b;
    }
    return out;
}

QByteArray CommandBytes(const QString& codes)
{
    QByteArray out;
    out.reserve(codes.size());
    for (const QChar c : codes)
        out += c.unicode() < 0x100 ? char(c.unicode()) : '?';
    return out;
}

RawPrintout& RawPrintout::Line(const QString& text)
{
    bytes_ += AnsiBytes(text);
    bytes_ += "\r\n";
    return *this;
}

RawPrintout& RawPrintout::Lines(const QStringList& lines)
{
    for (const QString& l : lines)
        Line(l);
    return *this;
}

RawPrintout& RawPrintout::Command(const QString& codes)
{
    bytes_ += CommandBytes(codes);
    return *this;
}

RawPrintout& RawPrintout::Command(const QByteArray& bytes)
{
    bytes_ += bytes;
    return *this;
}

RawPrintout& RawPrintout::CommandLine(const QString& codes)
{
    bytes_ += CommandBytes(codes);
    bytes_ += "\r\n";
    return *this;
}

QByteArray RawLines(const QStringList& lines) { return RawPrintout().Lines(lines).Bytes(); }

void MakePrintable(QTextDocument& document)
{
    struct Piece {
        int position, length;
        QTextCharFormat format;
        QString text;
    };
    QList<Piece> dirty;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid())
                continue;
            QString clean = Cleaned(f.text(), true);
            if (clean != f.text())
                dirty.append({f.position(), f.length(), f.charFormat(), std::move(clean)});
        }
    // From the end, so that the positions still to come stay where they were.
    QTextCursor c(&document);
    for (auto p = dirty.crbegin(); p != dirty.crend(); ++p) {
        c.setPosition(p->position);
        c.setPosition(p->position + p->length, QTextCursor::KeepAnchor);
        c.insertText(p->text, p->format);
    }
}

QStringList SplitRawLines(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ---- Print queues -----------------------------------------------------------

QStringList Printers()
{
    if (PrintCapture* cap = PrintCapture::Active())
        return cap->printers;
    return QPrinterInfo::availablePrinterNames();
}

QString DefaultPrinter()
{
    if (PrintCapture* cap = PrintCapture::Active())
        return cap->defaultPrinter;
    return QPrinterInfo::defaultPrinterName();
}

QString ChoosePrinter(const QString& name)
{
    const QStringList all = Printers();
    for (const QString& p : all)
        if (p.compare(name, Qt::CaseInsensitive) == 0)
            return p;
    const QString def = DefaultPrinter();
    return def.isEmpty() && !all.isEmpty() ? all.first() : def;
}

QString CurrentPrinter()
{
    if (!g_currentPrinter.isEmpty() && Printers().contains(g_currentPrinter))
        return g_currentPrinter;
    return ChoosePrinter(QString());
}

void SetCurrentPrinter(const QString& name) { g_currentPrinter = name; }

namespace {
// What is settled before a printer job reaches the platform: no printer at all,
// or a capture that takes the job. Nullopt when the job goes on to the printer.
std::optional<bool> Settled(const PrintJob& job, QString* error)
{
    if (job.target.isEmpty()) {
        *error = Msg(kNoPrinter);
        return false;
    }
    PrintCapture* cap = PrintCapture::Active();
    if (!cap)
        return std::nullopt;
    if (InList(cap->failPrinters, job.target)) {
        *error = Msg(kPrinterFailed, job.target, QStringLiteral("falha de impressão"));
        return false;
    }
    cap->Record(job);
    return true;
}
}  // namespace

bool SendRaw(const QString& printer, const RawPrintout& printout, const QString& title, QString* error)
{
    const QByteArray& bytes = printout.Bytes();
    if (const auto done = Settled(PrintJob{PrintJob::Printer, printer, {}, title, bytes, {}}, error))
        return *done;
#ifdef KESTROM_HAVE_CUPS
    // An instance ("queue/instance") prints on its queue.
    const QByteArray queue = printer.section('/', 0, 0).toUtf8();
    const QByteArray name = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), name.constData(), 0, nullptr);
    if (job <= 0) {
        *error = Msg(kPrinterFailed, printer, QString::fromUtf8(cupsLastErrorString()));
        return false;
    }
    bool ok = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, name.constData(), CUPS_FORMAT_RAW, 1)
              == HTTP_STATUS_CONTINUE;
    if (ok && !bytes.isEmpty())
        ok = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    if (!ok || finished > IPP_STATUS_OK_CONFLICTING) {
        *error = Msg(kPrinterFailed, printer, QString::fromUtf8(cupsLastErrorString()));
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        return false;
    }
    return true;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(title);
    *error = Msg(kPrinterFailed, printer, QStringLiteral("sem suporte a CUPS"));
    return false;
#endif
}

namespace {
// Device pixels by which a line may touch a sheet's edge and still belong to one
// sheet only (at the printer's resolution, far below a printed dot).
constexpr qreal kBorda = 0.5;

int SheetOf(qreal y, qreal sheetHeight) { return int((y + kBorda) / sheetHeight); }

// Whether the laid-out line lies whole on that sheet: its top on it and its foot
// (the face's whole line height, leading included) not past its lower edge.
bool LiesOn(const QTextLine& line, qreal blockTop, int sheet, qreal sheetHeight)
{
    const qreal top = blockTop + line.y();
    return SheetOf(top, sheetHeight) == sheet && top + line.height() <= (sheet + 1) * sheetHeight + kBorda;
}

// Qt paints, on each sheet, every paragraph whose box reaches onto it, and of such a
// paragraph also the last line above the sheet; a line that crosses a sheet's edge
// (a face whose line height Qt's own page break misjudges) is painted on both sheets.
// Pagination therefore goes by the laid-out lines: a paragraph of the main flow is cut
// before its first line that does not lie whole on the sheet where the paragraph
// starts (the cut without margins between them), and that part starts the next
// sheet. So every paragraph, and each of its lines, lies whole on one sheet, and the
// painting of a sheet reaches no paragraph of another.
void CutAtSheetEdges(QTextDocument& doc, qreal sheetHeight)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    for (QTextBlock b = doc.begin(); b.isValid();) {
        layout->blockBoundingRect(b);  // laid out up to here
        const QTextLayout* tl = b.layout();
        QTextCursor c(b);
        if (!tl || tl->lineCount() == 0 || c.currentFrame() != doc.rootFrame()) {
            b = b.next();
            continue;
        }
        const qreal top = tl->position().y();
        const int sheet = SheetOf(top + tl->lineAt(0).y(), sheetHeight);
        int cut = 0;
        while (cut < tl->lineCount() && LiesOn(tl->lineAt(cut), top, sheet, sheetHeight))
            ++cut;
        if (cut == tl->lineCount()) {
            b = b.next();
            continue;
        }
        QTextBlockFormat format = b.blockFormat();
        const bool startsSheet = format.pageBreakPolicy().testFlag(QTextFormat::PageBreak_AlwaysBefore);
        if (cut == 0 || b.textList()) {
            // Its first line crosses the edge, or a list item (never cut: a cut would
            // number a new item): the whole paragraph starts the next sheet, unless it
            // already starts one (taller than a sheet, it is left as laid out).
            if (startsSheet || (b.textList() && tl->boundingRect().height() > sheetHeight)) {
                b = b.next();
                continue;
            }
            format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(format);
            continue;  // the same paragraph again, laid out on its new sheet
        }
        QTextBlockFormat before = format, after = format;
        const QTextFormat::PageBreakFlags policy = format.pageBreakPolicy();
        before.setBottomMargin(0);
        before.setPageBreakPolicy(policy & ~QTextFormat::PageBreak_AlwaysAfter);
        after.setTopMargin(0);
        after.setTextIndent(0);
        after.setPageBreakPolicy(policy | QTextFormat::PageBreak_AlwaysBefore);
        c.setBlockFormat(before);
        c.setPosition(b.position() + tl->lineAt(cut).textStart());
        c.insertBlock(after, c.charFormat());
        b = b.next();
    }
}
}  // namespace

void RenderDocument(QPrinter& printer, const QTextDocument& document)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    QAbstractTextDocumentLayout* layout = copy->documentLayout();
    layout->setPaintDevice(&printer);
    copy->setDocumentMargin(0);
    const QSizeF sheet(printer.width(), printer.height());
    copy->setPageSize(sheet);
    CutAtSheetEdges(*copy, sheet.height());
    QPainter painter(&printer);
    if (!painter.isActive())
        return;
    const int sheets = copy->pageCount();
    for (int i = 0; i < sheets; ++i) {
        if (i > 0)
            printer.newPage();
        const QRectF view(QPointF(0, i * sheet.height()), sheet);
        painter.save();
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.palette.setColor(QPalette::Text, Qt::black);  // never the desktop's text colour on paper
        // A line that only touches this sheet's edge is painted on its own sheet alone.
        ctx.clip = view.adjusted(0, kBorda, 0, -kBorda);
        layout->draw(&painter, ctx);
        painter.restore();
    }
}

bool PrintDocument(const QString& printer, const QTextDocument& original, const QString& title, QString* error)
{
    const std::unique_ptr<QTextDocument> printable(original.clone());
    MakePrintable(*printable);
    const QTextDocument& document = *printable;
    const PrintJob job{PrintJob::Page, printer, {}, title, {}, document.toPlainText().split('\n')};
    if (const auto done = Settled(job, error))
        return *done;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    if (info.isNull()) {
        *error = Msg(kPrinterFailed, printer, QStringLiteral("impressora não instalada"));
        return false;
    }
    QPrinter p(info, QPrinter::HighResolution);
    p.setDocName(title);
    RenderDocument(p, document);
    if (p.printerState() == QPrinter::Error) {
        *error = Msg(kPrinterFailed, printer, QStringLiteral("erro do sistema de impressão"));
        return false;
    }
    return true;
}

QStringList PrintJob::Lines() const
{
    return kind == Port || kind == Printer ? SplitRawLines(bytes) : text;
}

}  // namespace PrintDevices

// ---- Capture ----------------------------------------------------------------

namespace {
PrintCapture* g_capture = nullptr;
}

PrintCapture::PrintCapture() : previous_(g_capture)
{
    static quint64 serials = 0;
    serial_ = ++serials;
    g_capture = this;
}
PrintCapture::~PrintCapture() { g_capture = previous_; }
PrintCapture* PrintCapture::Active() { return g_capture; }

QStringList PrintCapture::Lines() const
{
    QStringList all;
    for (const PrintDevices::PrintJob& j : jobs)
        all += j.Lines();
    return all;
}

PrintDevices::PrintJob PrintCapture::Last() const
{
    return jobs.isEmpty() ? PrintDevices::PrintJob{} : jobs.last();
}

int PrintCapture::Record(PrintDevices::PrintJob job)
{
    jobs.append(std::move(job));
    return int(jobs.size() - 1);
}

void PrintCapture::Append(int job, const QByteArray& bytes)
{
    if (job >= 0 && job < jobs.size())
        jobs[job].bytes += bytes;
}
