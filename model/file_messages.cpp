/*
 * Turns the outcomes of file reads, lock checks and refused saves into message text by choosing a
 * Message and filling its named parameters. ReadFailureReason and SaveRefusalText both hand a held
 * lock to LockHolderText, passing the file's parent folder so that the lock file's path can be
 * named. UnreadSettingsNotice wraps ReadFailureReason's reason with the file's name. The helpers
 * here build the pieces they share: a message without parameters, a process description and the
 * size limit in mebibytes.
 */
#include "model/file_messages.h"

#include <cerrno>
#include <cstring>

#include "model/messages.h"

namespace model {

namespace {

std::string Say(Message message) {
    return MessageText(message, {});
}

// A holder without a program name gets the unnamed form with only the pid; the pid is widened to
// std::int64_t for the parameter.
std::string Process(const LockHolder& holder) {
    return holder.program.empty()
               ? MessageText(Message::kProcessUnnamed, {{"pid", std::int64_t(holder.pid)}})
               : MessageText(Message::kProcessNamed,
                             {{"program", holder.program}, {"pid", std::int64_t(holder.pid)}});
}

// Integer division rounds down: the default of 50 MiB gives 50, while a limit of 1.5 MiB would be
// shown as 1.
std::string MegabytesLimit() {
    return MessageText(Message::kMebibytes,
                       {{"count", std::int64_t(kMaxReplaceFileSize / (1024 * 1024))}});
}

}  // namespace

std::string LockHolderText(const LockHolder& holder, const std::filesystem::path& folder) {
    using Kind = LockHolder::Kind;
    // Built before the switch for every kind, even those whose messages do not use it; the lock
    // path is folder joined with holder.lockFile.
    const MessageParameter lock = Whole("lock", (folder / holder.lockFile).string());
    const MessageParameter deletable("deletable", Say(Message::kLockDeletable));
    switch (holder.kind) {
        case Kind::kUnknown:
            return Say(Message::kLockUnknown);
        case Kind::kProcess:
            // A process holder with no lock file name gets the message without a lock path.
            if (holder.lockFile.empty()) {
                return MessageText(Message::kLockProcess, {{"process", Process(holder)}});
            }
            return MessageText(Message::kLockProcessHere, {lock, {"process", Process(holder)}});
        case Kind::kStopped:
            return MessageText(Message::kLockStopped, {lock, {"process", Process(holder)}});
        case Kind::kOtherMachine:
            return MessageText(Message::kLockOtherMachine, {lock,
                                                            Whole("host", holder.host),
                                                            {"pid", std::int64_t(holder.pid)}});
        case Kind::kUnnamed:
            return MessageText(Message::kLockUnnamed, {lock, deletable});
        case Kind::kNotAFile:
            return MessageText(Message::kLockNotAFile, {lock, deletable});
        case Kind::kUnreadable:
            return MessageText(Message::kLockUnreadable, {lock, deletable});
    }
    // Reached only when holder.kind holds a value that no case names, since every case returns.
    return Say(Message::kLockHeld);
}

std::string ReadFailureReason(const FileReadError& error, const std::filesystem::path& file) {
    // The kind is looked at first; only kSystem falls through to the errno switch below.
    switch (error.kind) {
        case FileReadError::Kind::kNotRegularFile:
            return Say(Message::kReadNotRegularFile);
        case FileReadError::Kind::kTooLarge:
            return MessageText(Message::kReadTooLarge, {{"limit", MegabytesLimit()}});
        case FileReadError::Kind::kSystem:
            break;
    }
    switch (error.error) {
        case EWOULDBLOCK:
            // The lock text gets the file's parent folder, where the lock file is joined to.
            return LockHolderText(error.holder, file.parent_path());
        case EISDIR:
            return Say(Message::kReadFolder);
        case ELOOP:
            return Say(Message::kReadLinkLoop);
        case EACCES:
        case EPERM:
            return Say(Message::kReadNoPermission);
        default:
            // Any other errno is given in the C library's own words.
            return std::strerror(error.error);
    }
}

std::string UnreadSettingsNotice(const std::filesystem::path& file, const FileReadError& error) {
    return MessageText(Message::kUnreadSettingsNotice,
                       {Whole("file", file.string()), {"reason", ReadFailureReason(error, file)}});
}

std::string SaveRefusalText(const ReplaceRefusal& refusal, const std::filesystem::path& file) {
    using Kind = ReplaceRefusal::Kind;
    const MessageParameter folder = Whole("folder", file.parent_path().string());
    const MessageParameter named = Whole("file", file.string());
    // Every Kind case sets why; it is then wrapped as the "why" parameter of kSaveUnchanged.
    std::string why;
    switch (refusal.kind) {
        case Kind::kNoFolder:
            why = MessageText(Message::kSaveNoFolder, {folder});
            break;
        case Kind::kFolderNotWritable:
            why = MessageText(Message::kSaveFolderNotWritable, {folder});
            break;
        case Kind::kReadOnly:
            why = MessageText(Message::kSaveReadOnly, {named});
            break;
        case Kind::kNotRegularFile:
            why = MessageText(Message::kSaveNotRegularFile, {named});
            break;
        case Kind::kTooLarge:
            why = MessageText(Message::kSaveTooLarge, {named, {"limit", MegabytesLimit()}});
            break;
        case Kind::kLinkLoop:
            why = MessageText(Message::kSaveLinkLoop, {named});
            break;
        case Kind::kLocked:
            why = MessageText(Message::kSaveLocked,
                              {named, {"holder", LockHolderText(refusal.holder, file.parent_path())}});
            break;
        case Kind::kDiskFull:
            why = MessageText(Message::kSaveDiskFull, {folder});
            break;
        case Kind::kEditRefused:
            // kEditRefused is worded with the kSaveUtf16 message.
            why = MessageText(Message::kSaveUtf16, {named});
            break;
        case Kind::kOther:
            // An error of 0 means no errno was kept, so the unknown-error text is used instead of
            // strerror(0).
            why = MessageText(Message::kSaveSystemError,
                              {{"reason", refusal.error != 0 ? std::string(std::strerror(refusal.error))
                                                             : Say(Message::kSaveUnknownError)}});
            break;
    }
    return MessageText(Message::kSaveUnchanged, {{"why", why}});
}

}  // namespace model
