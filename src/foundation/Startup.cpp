/*
 * Turns what the settings files hold into the start-up values: the terminal number, the printer
 * setup, the date-format check and the status text. It also starts the calculator, takes the
 * single-instance lock and sets the look. LeImpressoras only builds an Impressoras value;
 * AplicaImpressoras then copies it into the program-wide printer variables, so the two are called
 * in that order. ArquivoInstancia gives the path that InstanciaUnica locks. The caller must keep
 * the returned lock for the whole run, and call AvisaInstanciaAberta when it gets nullptr.
 */
#include "foundation/Startup.h"

#include "foundation/PtBr.h"
#include "foundation/Shared.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPalette>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleFactory>

namespace Startup {

QString ArquivoTerminal() { return Paths::Map(QStringLiteral("terminal.ini")); }
QString ArquivoLogo() { return Paths::Map(QStringLiteral("c:\\kestrom\\bares\\templogo.ini")); }
QString ArquivoKessetup() { return Paths::Map(QStringLiteral("c:\\kestrom\\KESSETUP.INI")); }

bool EhInteiro(const QString& texto)
{
    bool ok = false;
    texto.toInt(&ok);
    return ok;
}

QString NumTerminalInicial(const std::optional<QStringList>& terminalIni)
{
    // An empty list gives an empty first value, which is no whole number, so the result is "01". A
    // numeric line is kept as read, without padding.
    QString n = QStringLiteral("01");
    if (terminalIni)
        n = terminalIni->value(0);
    return EhInteiro(n) ? n : QStringLiteral("01");
}

QString NumTerminalDigitado(const QString& resposta, const QString& atual)
{
    // A whole answer is padded to two digits: "7" becomes "07". An answer "abc" keeps the current
    // value, say "03". When the current value "x" is no number either, the result is "1". A
    // negative answer such as "-3" passes as "-03".
    QString r = resposta;
    if (EhInteiro(r))
        r = PtBr::FormatFloat(u"00", double(r.toInt()));
    else
        r = atual;
    return EhInteiro(r) ? r : QStringLiteral("1");
}

bool FormatoDataCorreto(const QString& hoje)
{
    // Only the length and the two slash positions are checked, so "ab/cd/ef" also passes.
    return hoje.size() == 8 && hoje.at(2) == '/' && hoje.at(5) == '/';
}

QStringList AvisoData()
{
    return {QStringLiteral("O formato da data em seu computador"),
            QStringLiteral("precisa ser corrigido."),
            QStringLiteral("O formato correto é DD/MM/AA, "),
            QStringLiteral("os passos para resolver esse problema "),
            QStringLiteral("são os seguintes:"),
            QStringLiteral("Iniciar , Configurações , Painel de Controle"),
            QStringLiteral("selecionar \"opções regionais e de idioma\""),
            QStringLiteral("selecionar pesonalizado.. Data.. e selecionar"),
            QStringLiteral("o formato DD/MM/AA.")};
}

Impressoras LeImpressoras(const std::optional<QStringList>& kessetup)
{
    Impressoras i;
    // value() gives an empty string for a missing line, so a short file leaves the later fields
    // empty rather than at their defaults.
    if (kessetup) {
        i.porta = kessetup->value(0);
        i.tipo = kessetup->value(1);
        i.porta2 = kessetup->value(2);
        i.porta3 = kessetup->value(3);
        i.opcao = kessetup->value(4);
    }
    // Only porta2 and porta3 fall back to "M" when blank. Without a file they keep their "LPT1"
    // default, which is not blank.
    if (i.porta2.trimmed().isEmpty())
        i.porta2 = QStringLiteral("M");
    if (i.porta3.trimmed().isEmpty())
        i.porta3 = QStringLiteral("M");
    // Type "1" selects the escape sequences for the two pitches. Any other type uses the single
    // control characters 18 and 15.
    const bool laser = i.tipo == QLatin1String("1");
    i.codNormal = laser ? QStringLiteral("\x1b(s10h") : QString(QChar(18));
    i.codCondensado = laser ? QStringLiteral("\x1b(s20h") : QString(QChar(15));
    return i;
}

void AplicaImpressoras(const Impressoras& i)
{
    PortaImpressora = i.porta;
    TipoImpressora = i.tipo;
    PortaImpressora2 = i.porta2;
    PortaImpressora3 = i.porta3;
    OpcaoImpressora = i.opcao;
    CodImpNormal = i.codNormal;
    CodImpCondensado = i.codCondensado;
}

QString TextoStatus(const QString& empresa, const QString& operador)
{
    return QStringLiteral("| ") + QStringLiteral("  ") + empresa + QStringLiteral("  ") + QStringLiteral(" | ")
        + QStringLiteral("  Operador: ") + operador + QStringLiteral("  ") + QStringLiteral(" | ");
}

bool SomenteVenda(int acessoLiberado) { return (acessoLiberado & 256) != 0; }

QStringList ComandoCalculadora()
{
    QSettings s(Installation::SettingsFile(), QSettings::IniFormat);
    const QString configurado = s.value(QStringLiteral("programs/calculator")).toString().trimmed();
    // splitCommand honours quotes, so a program path with spaces can be configured quoted.
    if (!configurado.isEmpty())
        return QProcess::splitCommand(configurado);
    // The first of these names found on the path wins, in this order.
    for (const char* p : {"gnome-calculator", "galculator", "kcalc", "xcalc"})
        if (!QStandardPaths::findExecutable(QLatin1String(p)).isEmpty())
            return {QLatin1String(p)};
    return {};
}

bool IniciaCalculadora()
{
    QStringList cmd = ComandoCalculadora();
    // A configured program that is not on the path gives false here, without trying to start it.
    if (cmd.isEmpty() || QStandardPaths::findExecutable(cmd.first()).isEmpty())
        return false;
    const QString programa = cmd.takeFirst();
    return QProcess::startDetached(programa, cmd);
}

QString ArquivoInstancia()
{
    // One per installation root, so that two installations run side by side and two
    // desktops or users of the one installation never open its database twice.
    const QString dir = Paths::Root();
    QDir().mkpath(dir);
    return dir + QStringLiteral("/InstanciaIniciadaOmbrix.lock");
}

std::unique_ptr<QLockFile> InstanciaUnica(const QString& arquivo)
{
    auto lock = std::make_unique<QLockFile>(arquivo);
    // Held for the whole run: only a dead owner makes the lock stale.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    // Destroying the returned object releases the lock, so the caller keeps it alive.
    return lock;
}

void AvisaInstanciaAberta()
{
    Dialogs::Notice(QStringLiteral("O programa já está aberto nesta instalação (%1),\n"
                                   "talvez em outra tela ou por outro usuário.\n"
                                   "Use a janela que já está aberta ou feche-a antes de abrir de novo.")
                        .arg(QDir::toNativeSeparators(Paths::Root())));
}

void AplicaEstilo()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xe4, 0xe9, 0xef));
    p.setColor(QPalette::WindowText, QColor(0x1f, 0x2a, 0x37));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xee, 0xf1, 0xf5));
    p.setColor(QPalette::Button, QColor(0xd5, 0xdd, 0xe6));
    p.setColor(QPalette::ButtonText, QColor(0x1f, 0x2a, 0x37));
    p.setColor(QPalette::Highlight, QColor(0x4a, 0x5f, 0x7a));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    p.setColor(QPalette::ToolTipText, Qt::black);
    const QColor apagado(0x8a, 0x93, 0x9e);
    // The three text roles get the grey only in the Disabled group, and keep the colours set above
    // elsewhere.
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, apagado);
    QApplication::setPalette(p);
}

}  // namespace Startup
