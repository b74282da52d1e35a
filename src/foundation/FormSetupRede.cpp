/*
 * Edits the database server's address. The dialog shows a fixed server-side checklist and a note
 * on where the address is stored, and FormCreate preloads the field. Confirmar checks the text
 * with Recusa, then writes it both to SetupRede.Ini and to the installation's settings. Retornar
 * only rejects the dialog. Nothing is written unless the check passes, and the new address applies
 * only from the next start.
 */
#include "foundation/FormSetupRede.h"

#include "foundation/Logon.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormSetupRede::TFormSetupRede(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("..::  Setup da Rede::.."));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Informe o Endereco IP do Servidor"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setAccessibleName(QStringLiteral("Endereco IP"));
    Edit1->setPlaceholderText(QStringLiteral("Endereco IP"));
    lay->addWidget(Edit1);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{
        QStringLiteral("=======   SOMENTE NO SERVIDOR  ======="),
        QStringLiteral("Se esse computador for o SERVIDOR"),
        QStringLiteral("- Não esquecer de instalar o Firebird"),
        QStringLiteral("- Abrir a porte no FIREWALL do windows 3050"),
        QStringLiteral("- Excluir os arquivos na pasta"),
        QStringLiteral("  C:\\kestrom\\bares"),
        QStringLiteral("     - aliases.conf,  firebird.conf ,  gds32.dll"),
        QString(),
        QStringLiteral(" ")}.join('\n'));
    // The note's lines whole, unwrapped.
    int largura = 0;
    // The note is sized to its widest line: largura is the pixel width of the longest line, and
    // the frame, the document margin on both sides and the vertical scroll bar are added so that
    // no line wraps or is cut.
    for (const QString& l : Memo1->toPlainText().split('\n'))
        largura = std::max(largura, Memo1->fontMetrics().horizontalAdvance(l));
    Memo1->setMinimumWidth(largura + 2 * Memo1->frameWidth() + 2 * int(Memo1->document()->documentMargin())
                           + Memo1->verticalScrollBar()->sizeHint().width());
    lay->addWidget(Memo1);
    LabelOrigem = new QLabel(Origem(), this);
    LabelOrigem->setWordWrap(true);
    lay->addWidget(LabelOrigem);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&C-Confirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&R-Retornar"), this);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    lay->addLayout(botoes);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetupRede::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSetupRede::BitBtn2Click);
    FormCreate();
}

QString TFormSetupRede::Arquivo()
{
    return Paths::Map(QStringLiteral("c:\\Kestrom\\bares\\SetupRede.Ini"));
}

void TFormSetupRede::FormCreate()
{
    // The field starts from qxn(6), with the text "nil" taken as no address; only when that gives
    // a non-empty text does a non-blank first line of SetupRede.Ini take its place.
    const QString a = qxn(6);
    Edit1->setText(a == QLatin1String("nil") ? QString() : a);
    if (!Edit1->text().isEmpty()) {
        const QStringList lines = TextFile::ReadLines(Arquivo());
        if (!lines.isEmpty() && !lines.first().trimmed().isEmpty())
            Edit1->setText(lines.first());
    }
}

QString TFormSetupRede::Recusa(const QString& endereco)
{
    // An empty address, or one that the start would drop (fewer than 8 characters,
    // not a numeric IP), was saved and silently had no effect.
    if (endereco.trimmed().isEmpty())
        return QStringLiteral("Informe o endereço IP do servidor (por exemplo 192.168.0.10).");
    // The address is passed to EscolheBanco as its only candidate; an empty ipServidor in the
    // result counts as not an IP address, and the refusal quotes the trimmed text.
    if (EscolheBanco(endereco, QStringList{endereco}, QString()).ipServidor.isEmpty())
        return QStringLiteral("\"%1\" não é um endereço IP.\nInforme o endereço IP do servidor "
                              "(por exemplo 192.168.0.10).")
            .arg(endereco.trimmed());
    return {};
}

QString TFormSetupRede::Origem()
{
    QString t = QStringLiteral("O endereço é gravado em %1 (server em [database]) e em SetupRede.Ini, "
                               "e vale a partir do próximo início do programa.")
                    .arg(QDir::toNativeSeparators(Installation::SettingsFile()));
    // The extra sentence appears only when Installation::ServerFromEnvironment reports that the
    // environment supplies the server.
    if (Installation::ServerFromEnvironment())
        t += QStringLiteral("\nNeste computador a variável KESTROM_SERVER informa o servidor; "
                            "o endereço gravado aqui a substitui quando ela tem 6 caracteres ou mais.");
    return t;
}

void TFormSetupRede::BitBtn1Click()
{
    const QString endereco = Edit1->text();
    if (const QString recusa = Recusa(endereco); !recusa.isEmpty()) {
        Dialogs::Notice(recusa);
        Edit1->setFocus();
        return;
    }
    // The start reads SetupRede.Ini only over the installation's own address, which
    // is therefore written too: the address saved here is the one the next start uses.
    QString error;
    // The two writes run in order, and the second is skipped when the first fails. If the second
    // fails, SetupRede.Ini has already been rewritten. Either failure leaves its message in error
    // and keeps the dialog open.
    if (!TextFile::WriteLines(Arquivo(), {endereco}, &error) || !Installation::SetServerAddress(endereco, &error)) {
        Dialogs::Error(error);
        return;
    }
    Dialogs::Notice(QStringLiteral("** IP do Servidor Gravado com sucesso...\n** O sistema precisa ser reiniciado para reconhecer o novo IP"));
    // Saving no longer ends the program (it quit in the middle of the user's work):
    // the address takes effect at the next start.
    accept();
}

void TFormSetupRede::BitBtn2Click()
{
    reject();
}
