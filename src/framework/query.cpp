#include "framework/query.h"

TFwQuery::TFwQuery() = default;

TFwQuery::~TFwQuery() = default;
