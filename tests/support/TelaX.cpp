#include "support/TelaX.h"

#include <csignal>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>

namespace {

// An X window dump (xwd, ZPixmap of 24 or 32 bits a pixel, as Xvfb makes it) as a
// picture; a null one for any other layout.
QImage DeXwd(const QByteArray& d)
{
    const auto campo = [&d](int i) { return qFromBigEndian<quint32>(d.constData() + 4 * i); };
    if (d.size() < 100)
        return {};
    const quint32 cabecalho = campo(0), formato = campo(2), largura = campo(4), altura = campo(5);
    const quint32 ordem = campo(7), bytesPixel = campo(11) / 8, porLinha = campo(12), cores = campo(19);
    const qint64 inicio = qint64(cabecalho) + qint64(cores) * 12;
    if (formato != 2 || (bytesPixel != 3 && bytesPixel != 4) || largura == 0 || largura > 10000 || altura > 10000
        || qint64(porLinha) < qint64(largura) * bytesPixel || inicio + qint64(porLinha) * altura > d.size())
        return {};
    QImage img(int(largura), int(altura), QImage::Format_RGB32);
    for (quint32 y = 0; y < altura; ++y) {
        const auto* linha = reinterpret_cast<const uchar*>(d.constData() + inicio + qint64(y) * porLinha);
        auto* destino = reinterpret_cast<QRgb*>(img.scanLine(int(y)));
        for (quint32 x = 0; x < largura; ++x) {
            const uchar* p = linha + bytesPixel * x;
            // Blue, green, red from the low byte up (LSBFirst), else the other way.
            destino[x] = ordem == 0 ? qRgb(p[2], p[1], p[0]) : qRgb(p[bytesPixel - 3], p[bytesPixel - 2], p[bytesPixel - 1]);
        }
    }
    return img;
}

// The keysym of one typed character.
QString Simbolo(QChar c)
{
    static const QHash<QChar, QString> nomes{
        {u' ', "space"},     {u',', "comma"},     {u'.', "period"},   {u'/', "slash"},   {u'-', "minus"},
        {u'%', "percent"},   {u'*', "asterisk"},  {u'+', "plus"},     {u'(', "parenleft"}, {u')', "parenright"},
        {u'&', "ampersand"}, {u'@', "at"},        {u':', "colon"},    {u';', "semicolon"}, {u'=', "equal"},
        {u'#', "numbersign"}, {u'_', "underscore"}};
    return nomes.value(c, QString(c));
}

}  // namespace

TelaX::TelaX(QString pasta, bool gerenciador) : pasta_(std::move(pasta))
{
    // The server writes the display number it found free to the descriptor given.
    xvfb_ = std::make_unique<ProcessoFilho>();
    xvfb_->Inicia(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb_->waitForStarted()) {
        erro_ = QStringLiteral("Xvfb did not start (package xvfb)");
        return;
    }
    const QDeadlineTimer inicio(60000);
    while (!xvfb_->canReadLine() && !inicio.hasExpired() && xvfb_->state() == QProcess::Running)
        xvfb_->waitForReadyRead(200);
    bool ok = false;
    const int n = xvfb_->readLine().trimmed().toInt(&ok);
    if (!ok) {
        erro_ = QStringLiteral("Xvfb told no display: ") + QString::fromLocal8Bit(xvfb_->readAllStandardError());
        return;
    }
    tela_ = u':' + QString::number(n);
    // The pointer out of the windows' way, in the corner no window covers.
    Roda(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("1023"), QStringLiteral("767")});

    // A window manager as on a till's desktop: it gives the keyboard to the window
    // that opens, and back to the one under it when that closes.
    if (!gerenciador)
        return;
    QProcessEnvironment env = Ambiente();
    env.insert(QStringLiteral("HOME"), pasta_);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), pasta_ + QStringLiteral("/config"));
    // It is up when it has named itself on the root window: minutes on a loaded
    // machine, as the program's windows are given. On a loaded machine the server
    // may not take a client yet when it has told its number, and openbox ends at
    // once ("Failed to open the display"): it is started again.
    const QDeadlineTimer prazo(240000);
    for (int vez = 0;; ++vez) {
        gerenciador_ = std::make_unique<ProcessoFilho>();
        gerenciador_->setProcessChannelMode(QProcess::MergedChannels);
        gerenciador_->setStandardOutputFile(pasta_ + QStringLiteral("/openbox.log"), QIODevice::Append);
        gerenciador_->Inicia(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, env);
        if (!gerenciador_->waitForStarted()) {
            erro_ = QStringLiteral("openbox did not start (package openbox)");
            return;
        }
        while (!Roda(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains(QStringLiteral("window id"))) {
            if (prazo.hasExpired()) {
                erro_ = QStringLiteral("openbox did not take the display in four minutes");
                return;
            }
            if (gerenciador_->waitForFinished(100))
                break;  // ended: started again
        }
        if (gerenciador_->state() == QProcess::Running)
            return;
        if (vez >= 20 || prazo.hasExpired()) {
            erro_ = QStringLiteral("openbox ended before it took the display");
            return;
        }
    }
}

bool TelaX::SeguraGerenciador(bool segura) const
{
    if (!gerenciador_ || gerenciador_->state() != QProcess::Running)
        return false;
    return ::kill(static_cast<pid_t>(gerenciador_->processId()), segura ? SIGSTOP : SIGCONT) == 0;
}

TelaX::~TelaX()
{
    // The window manager first: the display it holds goes with the server.
    SeguraGerenciador(false);  // a stopped one would not hear its end
    for (auto* p : {gerenciador_.get(), xvfb_.get()}) {
        if (!p || p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        if (!p->waitForFinished(10000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

bool TelaX::Pronta(QString* erro) const
{
    if (erro)
        *erro = erro_;
    return erro_.isEmpty() && !tela_.isEmpty();
}

QProcessEnvironment TelaX::Ambiente(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), tela_);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

QString TelaX::Roda(const QString& programa, const QStringList& args, int limiteMs, bool* ok) const
{
    QProcess p;
    p.setProcessEnvironment(Ambiente());
    p.start(programa, args);
    const bool terminou = p.waitForStarted(limiteMs) && p.waitForFinished(limiteMs);
    if (!terminou) {
        p.kill();
        p.waitForFinished();
    }
    if (ok)
        *ok = terminou && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString TelaX::Ativa() const
{
    // Without a window manager nobody names the active window: the one with the
    // keyboard's focus is it.
    bool ok = false;
    const QString t = Roda(QStringLiteral("xdotool"),
                           {gerenciador_ ? QStringLiteral("getactivewindow") : QStringLiteral("getwindowfocus"),
                            QStringLiteral("getwindowname")},
                           30000, &ok);
    return ok ? t : QString();
}

QStringList TelaX::Visiveis() const
{
    return Roda(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QStringLiteral("."), QStringLiteral("getwindowname"),
                                            QStringLiteral("%@")})
        .split(u'\n', Qt::SkipEmptyParts);
}

bool TelaX::EsperaAtiva(const QString& titulo, int limiteMs, int firmeMs) const
{
    const QDeadlineTimer prazo(limiteMs);
    QDeadlineTimer firme(firmeMs);
    for (;;) {
        if (Ativa() != titulo)
            firme.setRemainingTime(firmeMs);
        else if (firme.hasExpired())
            return true;
        if (prazo.hasExpired())
            return false;
        QThread::msleep(50);
    }
}

QStringList TelaX::Simbolos(const QString& teclas)
{
    static const QRegularExpression nome(QStringLiteral(
        "^((shift|alt|ctrl)\\+\\S+|Return|Tab|ISO_Left_Tab|Escape|BackSpace|Delete|space|Up|Down|Left|Right|Home|End|"
        "Prior|Next|F[0-9]{1,2})$"));
    QStringList r;
    for (const QString& t : teclas.split(u' ', Qt::SkipEmptyParts)) {
        if (nome.match(t).hasMatch()) {
            r << t;
            continue;
        }
        for (const QChar c : t)
            r << Simbolo(c);
    }
    return r;
}

bool TelaX::Digita(const QString& teclas, int intervaloMs) const
{
    const QStringList s = Simbolos(teclas);
    if (s.isEmpty())
        return true;
    bool ok = false;
    Roda(QStringLiteral("xdotool"),
         QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QString::number(intervaloMs)} + s,
         60000 + int(s.size()) * intervaloMs, &ok);
    return ok;
}

QString TelaX::Foto(const QString& nome) const
{
    // The window in front as it painted itself, and the whole screen around it (under
    // a window manager the screen's dump may miss what the program painted).
    const QString janela = Roda(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    QStringList salvas;
    for (const auto& [sufixo, alvo] : {std::pair{QStringLiteral("-janela"), QStringList{QStringLiteral("-id"), janela}},
                                       std::pair{QStringLiteral("-tela"), QStringList{QStringLiteral("-root")}}}) {
        if (alvo.last().isEmpty())
            continue;
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(QStringLiteral("xwd"), alvo + QStringList{QStringLiteral("-silent")});
        if (!p.waitForFinished(60000))
            continue;
        const QByteArray dump = p.readAllStandardOutput();
        const QString base = QDir(pasta_).filePath(nome + sufixo);
        const QImage img = DeXwd(dump);
        if (!img.isNull() && img.save(base + QStringLiteral(".png"))) {
            salvas << base + QStringLiteral(".png");
            continue;
        }
        // Another layout: the dump as it is (ImageMagick's display and convert read it).
        QFile f(base + QStringLiteral(".xwd"));
        if (!dump.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(dump) == dump.size())
            salvas << f.fileName();
    }
    return salvas.join(QStringLiteral(" "));
}
