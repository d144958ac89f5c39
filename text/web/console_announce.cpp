// The console's lines for the page's live region.
#include "console_backend.h"
#include "web/page.h"

namespace gomoku::text {

void BackendAnnounce(std::string_view text) { gomoku_page_say(text.data(), static_cast<int>(text.size())); }

}  // namespace gomoku::text
