#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The common frame of the digital-menu lists (groups and products): a read-only
// list whose double click flips the row's ATIVO flag, the row's picture, and
// "&Alterar Imagem" to replace that picture.
class TCardapioLista : public QDialog {
    Q_OBJECT
public:
    QTableWidget* DBGrid1;
    QLabel* Image1;
    QPushButton* BitBtn1;  // "&Alterar Imagem"
    QPushButton* BitBtn2;  // "Sair"

    struct Linha {
        qint64 id = 0;
        QString arquivo;  // the row's picture file
        QStringList celulas;
    };
    QList<Linha> linhas;
    const Linha* Atual() const;

public slots:
    void DBGrid1DblClick();
    void BitBtn1Click();
    void MostraImagem();
    void Carrega();

protected:
    TCardapioLista(QWidget* parent, const QStringList& titulos, const QStringList& colunas, int colunaValor,
                   const QStringList& dicas);
    // Where a window puts its own controls, over the list.
    QVBoxLayout* topo;
    virtual QList<Linha> Le() = 0;
    virtual void Alterna(qint64 id) = 0;
    void showEvent(QShowEvent* ev) override;

private:
    int colunaValor_;
    QString dicaImagem_;
};
