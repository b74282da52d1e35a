#include "foundation/FormPrimeiroUsuario.h"

#include "foundation/CamposSenha.h"
#include "foundation/Logon.h"
#include "foundation/Usuarios.h"
#include "platform/Dialogs.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormPrimeiroUsuario::TFormPrimeiroUsuario(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Primeiro Usuário"));
    const CamposSenha c = MontaCamposSenha(
        this, QStringLiteral("Ombrix"),
        {QStringLiteral("Nenhum usuário cadastrado."),
         QStringLiteral("Informe o nome e a senha do usuário master")});
    EditNome = c.EditNome;
    EditSenha = c.EditSenha;
    EditSenha->setMaxLength(10);
    BitBtnSair = c.BitBtnSair;
    BitBtnConfirmar = c.BitBtnConfirmar;
    EditConfirma = new QLineEdit(this);
    EditConfirma->setEchoMode(QLineEdit::Password);
    EditConfirma->setMaxLength(10);
    auto* lay = static_cast<QBoxLayout*>(layout());
    // Above the buttons.
    lay->insertWidget(lay->count() - 1, new QLabel(QStringLiteral("CONFIRME A SENHA"), this));
    lay->insertWidget(lay->count() - 1, EditConfirma);
    QWidget::setTabOrder(EditSenha, EditConfirma);
    QWidget::setTabOrder(EditConfirma, BitBtnSair);
    QLineEdit* confirma = EditConfirma;
    AoEnter(EditSenha, [confirma] { confirma->setFocus(); });
    AoEnter(EditConfirma, [this] { BitBtnConfirmar->click(); });
    connect(BitBtnConfirmar, &QPushButton::clicked, this, &TFormPrimeiroUsuario::BitBtnConfirmarClick);
    connect(BitBtnSair, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormPrimeiroUsuario::BitBtnConfirmarClick()
{
    if (EditSenha->text().trimmed().toUpper() != EditConfirma->text().trimmed().toUpper()) {
        Dialogs::Notice(QStringLiteral("As senhas não conferem."));
        EditSenha->setFocus();
        return;
    }
    const QString erro = Usuarios::CriaPrimeiroMaster(*Logon, EditNome->text(), EditSenha->text());
    if (!erro.isEmpty()) {
        Dialogs::Notice(erro);
        // Someone else created the first user meanwhile: go on to the login.
        try {
            if (Usuarios::Existe(*Logon))
                accept();
        } catch (const SqlError&) {
        }
        return;
    }
    Dialogs::Notice(QStringLiteral("Usuário master cadastrado. Entre com ele no sistema."));
    accept();
}
