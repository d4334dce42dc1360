// Korean texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': '증거의견',
  'gen.cross.empty': '(증거의견 없음)',
  'gen.cross.suffix': '증거의견',
};

export default book;
