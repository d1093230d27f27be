#include "runtime/app/ConsoleBacklog.h"

namespace {

// The first place in `text` at or after `from` where a line begins; where
// no line begins after it, the first whole character there.
size_t lineStartFrom(std::string_view text, size_t from)
{
    if (from == 0)
        return 0;
    const size_t lineEnd = text.find('\n', from - 1);
    if (lineEnd != std::string_view::npos)
        return lineEnd + 1;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
        ++from;
    return from;
}

}  // namespace

ConsoleBacklog::ConsoleBacklog()
{
    waiting_.reserve(kCapacity);
}

bool ConsoleBacklog::add(std::string_view text)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (text.size() > kCapacity) {
        waiting_.clear();
        text.remove_prefix(lineStartFrom(text, text.size() - kCapacity));
    } else if (waiting_.size() + text.size() > kCapacity) {
        waiting_.erase(0, lineStartFrom(waiting_, waiting_.size() + text.size() - kCapacity));
    }
    waiting_.append(text);
    const bool tell = !told_;
    told_ = true;
    return tell;
}

void ConsoleBacklog::take(std::string& into)
{
    into.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    into.swap(waiting_);
    told_ = false;
}
