#include "foundation/FormSetupRede.h"

#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
    lay->addWidget(Memo1);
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
    const QString a = qxn(6);
    Edit1->setText(a == QLatin1String("nil") ? QString() : a);
    if (!Edit1->text().isEmpty()) {
        const QStringList lines = TextFile::ReadLines(Arquivo());
        if (!lines.isEmpty() && !lines.first().trimmed().isEmpty())
            Edit1->setText(lines.first());
    }
}

void TFormSetupRede::BitBtn1Click()
{
    QString error;
    if (!TextFile::WriteLines(Arquivo(), {Edit1->text()}, &error)) {
        Dialogs::Error(error);
        return;
    }
    Dialogs::Notice(QStringLiteral("** IP do Servidor Gravado com sucesso...\n** O sistema precisa ser reiniciado para reconhecer o novo IP"));
    accept();
    App::RequestTerminate();
}

void TFormSetupRede::BitBtn2Click()
{
    reject();
}
