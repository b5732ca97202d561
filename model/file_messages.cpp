#include "model/file_messages.h"

#include <cerrno>
#include <cstring>

namespace model {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "„" + path.string() + "“";
}

std::string Process(const LockHolder& holder) {
    std::string text = holder.program.empty() ? std::string() : holder.program + " ";
    return text + "(proces " + std::to_string(holder.pid) + ")";
}

std::string MegabytesLimit() {
    return std::to_string(kMaxReplaceFileSize / (1024 * 1024)) + " MiB";
}

}  // namespace

std::string LockHolderText(const LockHolder& holder, const std::filesystem::path& folder) {
    using Kind = LockHolder::Kind;
    const std::string lock = Quoted(folder / holder.lockFile);
    const std::string deletable =
        "; smazat ho lze, až s tímto souborem nastavení nepracuje žádný Talvoran";
    switch (holder.kind) {
        case Kind::kUnknown:
            return "jeho zámek drží jiný program, zřejmě na jiném počítači";
        case Kind::kProcess:
            if (holder.lockFile.empty()) {
                return "jeho zámek drží jiný program: " + Process(holder);
            }
            return "jeho zámek " + lock + " drží jiný program na tomto počítači: " +
                   Process(holder);
        case Kind::kStopped:
            return "jeho zámek " + lock + " drží zastavený program " + Process(holder) +
                   " na tomto počítači; zámek nemažte, uvolní se sám, až program skončí";
        case Kind::kOtherMachine:
            return "jeho zámek " + lock + " patří programu na počítači „" + holder.host +
                   "“ (proces " + std::to_string(holder.pid) +
                   ") nebo zůstal z doby před restartem; smazat ho lze, až na tom počítači "
                   "neběží žádný Talvoran";
        case Kind::kUnnamed:
            return "zůstal po něm soubor zámku " + lock + ", který neříká, čí je" + deletable;
        case Kind::kNotAFile:
            return "místo souboru zámku je " + lock + " složka nebo odkaz" + deletable;
        case Kind::kUnreadable:
            return "jeho zámek " + lock + " nelze přečíst" + deletable;
    }
    return "jeho zámek drží jiný program";
}

std::string ReadFailureReason(const FileReadError& error, const std::filesystem::path& file) {
    switch (error.kind) {
        case FileReadError::Kind::kNotRegularFile:
            return "není obyčejný soubor";
        case FileReadError::Kind::kTooLarge:
            return "soubor je větší než " + MegabytesLimit();
        case FileReadError::Kind::kSystem:
            break;
    }
    switch (error.error) {
        case EWOULDBLOCK:
            return LockHolderText(error.holder, file.parent_path());
        case EISDIR:
            return "je to složka, ne soubor";
        case ELOOP:
            return "odkazy na něj vedou v kruhu";
        case EACCES:
        case EPERM:
            return "chybí právo ho číst";
        default:
            return std::strerror(error.error);
    }
}

std::string UnreadSettingsNotice(const std::filesystem::path& file, const FileReadError& error) {
    return "Soubor s nastavením " + Quoted(file) + " nelze přečíst: " +
           ReadFailureReason(error, file) +
           ".\n\nProgram proto počítá s výchozím nastavením. Uložení v okně Nastavení "
           "zapíše jen to, co v něm změníte; ostatní hodnoty v souboru zůstanou, jak jsou.";
}

std::string SaveRefusalText(const ReplaceRefusal& refusal, const std::filesystem::path& file) {
    using Kind = ReplaceRefusal::Kind;
    const std::filesystem::path folder = file.parent_path();
    std::string why;
    switch (refusal.kind) {
        case Kind::kNoFolder:
            why = "Složka " + Quoted(folder) + " neexistuje a nelze ji vytvořit.";
            break;
        case Kind::kFolderNotWritable:
            why = "Do složky " + Quoted(folder) +
                  " nelze zapisovat (chybí právo, nebo je jen pro čtení).";
            break;
        case Kind::kReadOnly:
            why = "Soubor " + Quoted(file) + " je jen pro čtení.";
            break;
        case Kind::kNotRegularFile:
            why = Quoted(file) + " není obyčejný soubor, ale složka nebo zařízení.";
            break;
        case Kind::kTooLarge:
            why = "Soubor " + Quoted(file) + " by byl větší než " + MegabytesLimit() + ".";
            break;
        case Kind::kLinkLoop:
            why = "Odkazy na soubor " + Quoted(file) + " vedou v kruhu.";
            break;
        case Kind::kLocked: {
            // "jeho zámek ..." reads after the file's name.
            why = "Soubor " + Quoted(file) + ": " + LockHolderText(refusal.holder, folder) +
                  ". Zkuste to znovu, až ho uvolní.";
            break;
        }
        case Kind::kDiskFull:
            why = "Na disku se složkou " + Quoted(folder) +
                  " není místo (nebo je vyčerpána kvóta).";
            break;
        case Kind::kEditRefused:
            why = "Soubor " + Quoted(file) + " je v kódování UTF-16, které program nezapisuje.";
            break;
        case Kind::kOther:
            why = "Chyba systému: " +
                  std::string(refusal.error != 0 ? std::strerror(refusal.error) : "neznámá") +
                  ".";
            break;
    }
    return why + " Soubor zůstal, jak byl.";
}

}  // namespace model
