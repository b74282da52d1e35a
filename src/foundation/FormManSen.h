#pragma once
#include "foundation/Acesso.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// The users window: name, password, master flag and rights word of each user.
class TFormManSen : public QDialog {
    Q_OBJECT
public:
    explicit TFormManSen(QWidget* parent = nullptr);

    QLineEdit* EditNome;
    QLineEdit* EditSenha;   // never shows a stored password; blank keeps it
    QLineEdit* EditMaster;
    QListWidget* ListBox1;
    QTableWidget* DBGrid1;
    QList<QCheckBox*> Caixas;  // the thirteen rights boxes (1024 and 2048 hidden)
    QPushButton* BitBtnNovo;
    QPushButton* BitBtnExcluir;
    QPushButton* BitBtnConfirmar;
    QPushButton* BitBtnRetornar;

    QCheckBox* Caixa(int bit) const;
    // The users as loaded, in name order, and the one shown (-1: none or a new one).
    const QList<Usuario>& UsuariosCarregados() const { return usuarios_; }
    int Atual() const { return atual_; }

public slots:
    void FormShow();
    void Mostra(int indice);
    void BitBtnNovoClick();
    void BitBtnConfirmarClick();
    void BitBtnExcluirClick();

private:
    void Recarrega();
    QList<Usuario> usuarios_;
    int atual_ = -1;
    bool novo_ = false;
};
