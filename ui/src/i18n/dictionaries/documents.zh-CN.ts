// Simplified Chinese texts of the document pipeline (picture re-encoding and document packing).
const documents: Record<string, string> = {
  'assemble.error.imageProcess': '图片处理失败',
  'assemble.error.docxPack': 'docx 文件打包失败',
  'assemble.error.pdfPack': 'PDF 文件打包失败',
};

export default documents;
