#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// The login at start: establishes who is working, loads the company header and
// writes the "Entrou Programa" row. After four wrong attempts the program ends.
class TFormProtecao : public QDialog {
    Q_OBJECT
public:
    explicit TFormProtecao(QWidget* parent = nullptr);

    QLineEdit* EditNome;
    QLineEdit* EditSenha;
    QPushButton* BitBtnSair;
    QPushButton* BitBtnConfirmar;

    // The user who logged in (empty when nobody did) and its master flag.
    QString NomeLogin;
    QString MasterLogin;
    int Falhas = 0;

public slots:
    void BitBtnConfirmarClick();
    void BitBtnSairClick();
};
