#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The supervisor dialog: a user with higher rights confirms a restricted
// operation. The answer is left in AcessoLiberado, MasterLiberado, NomeLiberador
// and UltimoLiberador; callers go through Liberacao (Acesso.h).
class TFormAcessos : public QDialog {
    Q_OBJECT
public:
    explicit TFormAcessos(QWidget* parent = nullptr);

    QLineEdit* EditNome;
    QLineEdit* EditSenha;
    QPushButton* BitBtnSair;
    QPushButton* BitBtnConfirmar;

public slots:
    void BitBtnConfirmarClick();
    void BitBtnSairClick();
};
