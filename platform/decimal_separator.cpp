#include "platform/decimal_separator.h"

#include <QLocale>

namespace platform {

namespace {
char32_t current = U'.';

QString NumericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            return value;
        }
    }
    return {};
}
}  // namespace

char32_t DecimalSeparator() {
    return current;
}

void ReadDecimalSeparator() {
    current = SeparatorOfLocale(NumericLocaleName());
}

char32_t SeparatorOfLocale(const QString& name) {
    QString bare = name;
    bare.truncate(bare.indexOf(u'@') < 0 ? bare.size() : bare.indexOf(u'@'));
    bare.truncate(bare.indexOf(u'.') < 0 ? bare.size() : bare.indexOf(u'.'));
    if (bare.isEmpty() || bare == u"C" || bare == u"POSIX") {
        return U'.';
    }
    // QLocale falls back to "C" for a name it does not know, which gives ".".
    // The system locale is deliberately not asked: Qt caches it for the whole run.
    const QList<uint> symbol = QLocale(bare).decimalPoint().toUcs4();
    return symbol.size() == 1 ? char32_t(symbol.front()) : U'.';
}

}  // namespace platform
