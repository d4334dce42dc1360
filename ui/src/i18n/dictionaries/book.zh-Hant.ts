// Traditional Chinese texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': '證據意見',
  'gen.cross.empty': '（暫無證據意見）',
  'gen.cross.suffix': '證據意見',
};

export default book;
