#pragma once

// A band: a strip of items that the layout places as a whole, once per page,
// per run or per record of its dataset, with child bands printed around its
// records.

#include "reportengine/report_items.h"

class TCvReportBand;
class TCvReportDataset;

// An owning list of bands (child bands, the report's own bands); adding a band
// leaves its owner as it is.
class TCvReportBandList
{
public:
  int Add(std::unique_ptr<TCvReportBand> band);
  TCvReportBand *Append(std::unique_ptr<TCvReportBand> band);
  int Count() const { return static_cast<int>(FBands.size()); }
  TCvReportBand *Items(int index) const;
  void Clear();
  // Clear, then a clone of every source band in order.
  void Assign(const TCvReportBandList &source);
  void LoadFromStream(TCvReportReader &reader, double version);
  void SaveToStream(TCvReportWriter &writer, double version) const;

private:
  std::vector<std::unique_ptr<TCvReportBand>> FBands;
};

class TCvReportBand : public TCvCustomReportItem, public ICvFontOwner
{
public:
  // Band types.
  static constexpr int btOverlay = 0;
  static constexpr int btTitle = 1;
  static constexpr int btPageHeader = 2;
  static constexpr int btGroup = 3;
  static constexpr int btDetail = 4;
  static constexpr int btPageFooter = 5;
  static constexpr int btSummary = 6;
  // Where a child band prints.
  static constexpr int cpBeforeAll = 0;
  static constexpr int cpBeforeEach = 1;
  static constexpr int cpAfterEach = 2;
  static constexpr int cpAfterAll = 3;
  // What the child bands decide.
  static constexpr int ccNone = 0;
  static constexpr int ccAllPrintable = 1;
  static constexpr int ccAnyPrintable = 2;

  explicit TCvReportBand(TCvReportBand *owner = nullptr);
  ~TCvReportBand() override;

  void Assign(const TCvCustomReportItem &source) override;
  // Finds the band's dataset, then binds every item and child band.
  void BindData(TCvReportDatasets &datasets) override;
  void EvaluateData() override;
  // Grows by the growth of its fastest-growing item when AutoHeight is on.
  void AdjustSize() override;
  void ForEachItem(const std::function<void(TCvCustomReportItem &)> &callback) override;
  // Moves the items without the top anchor and stretches those held at top
  // and bottom by the change.
  void SetHeight(double value) override;
  virtual void AddChildBand(std::unique_ptr<TCvReportBand> band);
  // The copy a prepared page keeps of the band: the band and its items, but
  // not its child bands, which print as copies of their own and are never
  // drawn from inside this one.
  std::unique_ptr<TCvReportBand> CopyForPage() const;
  void LoadFromStream(TCvReportReader &reader, double version) override;
  void SaveToStream(TCvReportWriter &writer, double version) const override;
  QString GetClassName() const override;
  // The band, then its items inside the band's own rectangle, also when the
  // band itself is hidden.
  void CalculateBounds(const QRectF &clip, double offsetX, double offsetY, double scaleX,
                       double scaleY) override;
  // Frame and background, then the items in the band's font.
  void Paint(QPainter &canvas) override;
  bool ClipsItsOwnPainting() const override { return true; }

  TCvFontData &GetFont() override { return FFont; }
  TCvReportItemList &GetItems() { return FItems; }
  const TCvReportItemList &GetItems() const { return FItems; }
  TCvReportBandList &GetChildBands() { return FChildBands; }
  const TCvReportBandList &GetChildBands() const { return FChildBands; }

  int GetBandType() const { return FBandType; }
  void SetBandType(int value) { Set(FBandType, value); }
  int GetChildPosition() const { return FChildPosition; }
  void SetChildPosition(int value) { Set(FChildPosition, value); }
  int GetChildCondition() const { return FChildCondition; }
  void SetChildCondition(int value) { Set(FChildCondition, value); }
  bool GetNewPage() const { return FNewPage; }
  void SetNewPage(bool value) { Set(FNewPage, value); }
  // 0 before every record, 1 before every record but the first.
  int GetNewPageMode() const { return FNewPageMode; }
  void SetNewPageMode(int value) { Set(FNewPageMode, value); }
  bool GetPrintChildrenIfEmpty() const { return FPrintChildrenIfEmpty; }
  void SetPrintChildrenIfEmpty(bool value) { Set(FPrintChildrenIfEmpty, value); }
  double GetMinSpaceBelow() const { return FMinSpaceBelow; }
  void SetMinSpaceBelow(double value) { Set(FMinSpaceBelow, value); }

  // The name of the report dataset the band iterates (set directly).
  QString DatasetName;
  // Run time: the dataset bound by BindData, and the layout's state.
  TCvReportDataset *Dataset = nullptr;
  bool Checked = false;
  bool HasData = true;
  int RecordNo = 1;

protected:
  std::unique_ptr<TCvCustomReportItem> CreateSame() const override;

private:
  // Assign without the child bands.
  void AssignOwn(const TCvReportBand &band);

  int FBandType = btOverlay;
  TCvReportItemList FItems;
  TCvFontData FFont;
  TCvReportBandList FChildBands;
  int FChildPosition = cpAfterEach;
  int FChildCondition = ccNone;
  bool FNewPage = false;
  int FNewPageMode = 0;
  bool FPrintChildrenIfEmpty = false;
  double FMinSpaceBelow = 0;
};
