#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The first start on a new database: nobody could log in, so the first master
// user's name and password are asked before the login, together with the
// company's identification that receipts print (the installation step).
class TFormPrimeiroUsuario : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrimeiroUsuario(QWidget* parent = nullptr);

    QLineEdit* EditNome;
    QLineEdit* EditSenha;
    QLineEdit* EditConfirma;
    QLineEdit* EditEmpresa;
    QLineEdit* EditEndereco;
    QLineEdit* EditCidade;
    QLineEdit* EditEstado;
    QLineEdit* EditCnpj;
    QPushButton* BitBtnSair;
    QPushButton* BitBtnConfirmar;

public slots:
    void BitBtnConfirmarClick();
};
