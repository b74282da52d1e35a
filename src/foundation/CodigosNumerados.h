#pragma once
#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

// Product codes numbered 0 to n - 1 in the order first given, for sums added
// straight into report lines: a code given again keeps its first number, and
// codes compare without their trailing blanks, as the database compares them.
// One flat table holds the codes inline (CODIGO is VARCHAR(14)), so a lookup
// costs one cache miss instead of a hash node's and its key's; a longer code
// would sit in a side table. Grouped reads answer in code order, so the code
// numbered right after the last one found is tried first.
class CodigosNumerados {
public:
    explicit CodigosNumerados(const QList<QString>& codigos);

    // The number of each code given, in the order given.
    const std::vector<qsizetype>& Numeros() const { return numeros_; }
    // How many distinct codes.
    qsizetype Quantos() const { return quantos_; }
    // The number of a code; -1 when it was not given. Not thread-safe: it keeps
    // the last code found.
    qsizetype Numero(QStringView codigo) const;

private:
    static constexpr int kLargura = 14;
    struct Casa {
        char16_t letras[kLargura];
        qint16 tamanho = -1;  // -1: empty
        qint32 numero = -1;
    };
    static size_t Espalha(QStringView c);
    std::vector<Casa> casas_;
    std::vector<Casa> porNumero_;  // each number's code again, in order: the try after the last found
    std::vector<std::pair<QString, qsizetype>> longos_;
    std::vector<qsizetype> numeros_;
    qsizetype quantos_ = 0;
    size_t mascara_ = 0;
    mutable qsizetype ultimo_ = -1;
};
