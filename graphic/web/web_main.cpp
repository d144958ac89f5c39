// gomoku in the page: the same edition on the page's backend; its games
// are offered for saving as they end.
#include "graphic/main_loop.h"
#include "record/web/page_record.h"

int main() {
  gomoku::record::RecordGamesToPage("gomoku");
  gomoku::graphic::StartGraphicsEdition();
}
